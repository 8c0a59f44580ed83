/*
 * Checks how the car, the armoured car and the bike react to section zones, respawn zones, landing
 * lines and being changed into. Zones are passed straight to the components' OnTriggerEnter, so no
 * physics contact is needed: the tag selects the reaction and the two digits in the name give the
 * topography. Results are read from the racer's shared state, mainly its speed, checkCar for
 * waiting at a block, checkFly for a jump, and the topography saved in Pref. Every case starts a
 * fresh race, so no flag carries over to the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/Const.h"
#include "game/core/VehicleId.h"
#include "game/economy/STO_InforVehiclePlayer.h"
#include "game/vehicles/Armored_car.h"
#include "game/vehicles/Bike.h"
#include "game/vehicles/Car.h"
#include "game/vehicles/WheelBike.h"
#include "game/vehicles/WheelCar.h"
#include "tests/game/vehicles/VehicleRace.h"

using sb::Const;
using sb::Pref;
using sb::VehicleId;
using testing_support::VehicleRace;

namespace {

// Offers the zone to every component on the vehicle's model object, as a real contact would, so a
// test need not know which of them reacts.
void Enter(VehicleRace& race, int vehicle, eng::GameObject& zone) {
    eng::GameObject& model = race.m().vehicles[static_cast<size_t>(vehicle)]->gameObject();
    for (auto& c : model.components()) c->OnTriggerEnter(zone);
}

}  // namespace

// The three ground vehicles on a lake, a narrow trail and a ramp (speeds from Data/player.json; the car
// upgraded by half).
TEST(VehicleWheeledTest, SectionZonesByVehicle) {
    struct Case {
        int vehicle;
        const char* zone;
        // -1 stands for "unchanged" because 0 is a real expectation: the car on the trail must
        // stop.
        float speed;  // < 0: the speed it had before
        bool waits, jumps;
    };
    // On the trail only the bike drives on, at 28, while both cars wait at speed 0. On the ramp
    // all three jump, but the car keeps the speed it came with.
    const Case cases[] = {
        {VehicleId::Car, "L03 lake", 10, false, false},  // fixed, whatever the table says
        {VehicleId::ArmoredCar, "L03 lake", 12, false, false},
        {VehicleId::Bike, "L03 lake", 6, false, false},
        {VehicleId::Car, "L09 trail", 0, true, false},
        {VehicleId::Bike, "L09 trail", 28, false, false},
        {VehicleId::ArmoredCar, "L09 trail", 0, true, false},
        {VehicleId::Car, "L07 ramp", -1, false, true},
        {VehicleId::ArmoredCar, "L07 ramp", 24, false, true},
        {VehicleId::Bike, "L07 ramp", 22, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.vehicle) + " on " + c.zone);
        VehicleRace race("wheels-zone");
        ASSERT_TRUE(race.ok);
        // Upgraded, so that the car's fixed lake speed differs from its looked-up one (10 + 5).
        race.setup->upgrades()->dataVehicle[VehicleId::Car] = 5;
        ASSERT_TRUE(race.Become(c.vehicle));
        // Read after the transformation, which sets a speed of its own. It must be above 0, or
        // keeping the speed could not be told from stopping.
        const float before = race.Speed();
        ASSERT_GT(before, 0.0f);
        Enter(race, c.vehicle, race.Zone(std::string(c.zone) + " s3 lane0", Const::WayPoint));
        // Characters 1 and 2 of the zone name are the expected topography: "L03 lake" gives "03",
        // so 3.
        EXPECT_EQ(Pref::GetTopographicPref(), std::stoi(std::string(c.zone).substr(1, 2)));
        EXPECT_FLOAT_EQ(race.Speed(), c.speed < 0 ? before : c.speed);
        EXPECT_EQ(race.m().checkCar, c.waits);
        if (c.waits) {
            EXPECT_TRUE(race.m().isPause);
        }
        EXPECT_EQ(race.m().checkFly, c.jumps);
        if (c.jumps) {
            const float z = race.Pos().z;
            // The jump has to carry the racer more than 2 units forward within 0.3 s; checkFly
            // alone would not show that it moves.
            race.test.Run(0.3f);
            EXPECT_GT(race.Pos().z, z + 2.0f) << "in the air";
        }
    }
}

TEST(VehicleWheeledTest, ArmouredCarRespawnZoneWorksOnce) {
    // Both cars hop at the zone, but only the armoured car uses it up. The plain car is the
    // comparison that leaves the zone as it was.
    for (int vehicle : {VehicleId::Car, VehicleId::ArmoredCar}) {
        SCOPED_TRACE(vehicle);
        VehicleRace race("wheels-respawn");
        ASSERT_TRUE(race.ok);
        ASSERT_TRUE(race.Become(vehicle));
        eng::GameObject& hop = race.Zone("Respawn s2 lane0", Const::Respawn);
        const float z = race.Pos().z;
        Enter(race, vehicle, hop);
        // The armoured car changes the tag to None, so a reaction that looks for the Respawn tag
        // no longer matches this zone. After the plain car the tag is still Respawn.
        EXPECT_EQ(hop.tag(), vehicle == VehicleId::ArmoredCar ? Const::None : Const::Respawn);
        EXPECT_TRUE(race.m().checkFly);
        race.test.Run(0.7f);
        EXPECT_GT(race.Pos().z, z + 9.0f) << "hopped forward";
    }
}

// The bike's trail shows on snow only, whichever way the bike gets there.
TEST(VehicleWheeledTest, BikeTrailOnlyOnSnow) {
    VehicleRace race("wheels-trail");
    ASSERT_TRUE(race.ok);
    ASSERT_TRUE(race.Become(VehicleId::Bike));
    auto& bike = race.Model<sb::Bike>(VehicleId::Bike);
    eng::GameObject& trail = *bike.trail;
    EXPECT_FALSE(trail.activeSelf());

    struct Step {
        const char* name;
        const char* tag;
        bool shown;
    };
    // The expected state flips at each step, starting from a hidden trail, so every zone has to
    // switch it. Section zones and landing lines are each tried in both directions.
    const Step steps[] = {
        {"L11 snow s3 lane0", "WayPoint", true},
        {"L02 dirt s4 lane0", "WayPoint", false},
        {"P11 snow s3 lane0 landing", "line", true},
        {"P04 meadow s5 lane0 landing", "line", false},
    };
    for (const Step& s : steps) {
        Enter(race, VehicleId::Bike, race.Zone(s.name, s.tag));
        EXPECT_EQ(trail.activeSelf(), s.shown) << s.name;
    }
    // Turning into the bike on snow.
    ASSERT_TRUE(race.Become(0));
    // Saved while the racer is human and no zone is entered afterwards, so the change into the
    // bike must show the trail itself. Become passes 0 to ProccessMove, which leaves the saved
    // value as the source of the 11.
    Pref::SetTopographicPref(11);
    ASSERT_TRUE(race.Become(VehicleId::Bike));
    EXPECT_TRUE(trail.activeSelf());
    EXPECT_FLOAT_EQ(race.Speed(), 8.0f);
}

// Changing into the car: waiting at a block on the road it drives on 1.1 s later; on a cliff it waits.
TEST(VehicleWheeledTest, ChangingIntoTheCarAtABlock) {
    {
        VehicleRace race("car-block-road");
        ASSERT_TRUE(race.ok);
        // Puts the racer into the state of waiting at a block by hand, without a zone: the flag is
        // set and the race movement paused.
        race.m().checkCar = true;
        race.m().PauseGame();
        ASSERT_TRUE(race.Become(VehicleId::Car));
        // The road speed is set at once although the racer is still paused, so speed above 0 does
        // not mean that it is moving.
        EXPECT_FLOAT_EQ(race.Speed(), 32.0f);
        EXPECT_TRUE(race.m().isPause);
        // Stops short of the 1.1 s delay. The wait after it allows another 0.5 s, which covers the
        // moment when both the flag and the pause are cleared.
        race.test.Run(0.9f);
        EXPECT_TRUE(race.m().checkCar) << "not yet";
        EXPECT_TRUE(race.RunUntil([&] { return !race.m().checkCar && !race.m().isPause; }, 0.5f));
        const float z = race.Pos().z;
        race.test.Run(0.5f);
        // Half a second at speed 32 is 16 units.
        EXPECT_NEAR(race.Pos().z - z, 16.0f, 1.0f);
    }
    {
        VehicleRace race("car-block-cliff");
        ASSERT_TRUE(race.ok);
        Pref::SetTopographicPref(6);
        ASSERT_TRUE(race.Become(VehicleId::Car));
        EXPECT_FLOAT_EQ(race.Speed(), 0.0f);
        // Nothing in this block sets the flag beforehand, so the change on topography 6 has to set
        // it.
        EXPECT_TRUE(race.m().checkCar);
        const float z = race.Pos().z;
        race.test.Run(2.0f);
        // An exact match over 2 s, well past the 1.1 s after which the car drives on when on the
        // road.
        EXPECT_FLOAT_EQ(race.Pos().z, z) << "waits for another vehicle";
    }
}

// The wheels end a jump on a landing line, but not during a helicopter landing or on the ground.
TEST(VehicleWheeledTest, WheelsLandOnLandingLines) {
    struct Case {
        int vehicle;
        bool fly, heliLanding, lands;
    };
    // Landing needs checkFly set and checkColliderLine clear. The car is tried with each condition
    // broken in turn, the bike only on the ground.
    const Case cases[] = {
        {VehicleId::Car, true, false, true},  {VehicleId::ArmoredCar, true, false, true},
        {VehicleId::Car, true, true, false},  {VehicleId::Car, false, false, false},
        {VehicleId::Bike, true, false, true}, {VehicleId::Bike, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.vehicle) + (c.fly ? " flying" : " on the ground") +
                     (c.heliLanding ? " awaiting a helicopter landing" : ""));
        VehicleRace race("wheels-land");
        ASSERT_TRUE(race.ok);
        ASSERT_TRUE(race.Become(c.vehicle));
        // The flags are set directly, so no jump or helicopter flight has to be played out first.
        race.m().checkFly = c.fly;
        race.m().checkColliderLine = c.heliLanding;
        // Differs from the 4 in the line's name "P04", so the saved topography shows whether the
        // wheels took the line.
        Pref::SetTopographicPref(7);
        eng::GameObject& line = race.Zone("P04 meadow s8 lane0 landing", Const::line);
        eng::GameObject& model = race.m().vehicles[static_cast<size_t>(c.vehicle)]->gameObject();
        // Only the wheel component gets the line, unlike with Enter, so no other component of the
        // model can bring about the landing.
        if (auto* w = model.GetComponent<sb::WheelCar>()) w->OnTriggerEnter(line);
        if (auto* w = model.GetComponent<sb::WheelBike>()) w->OnTriggerEnter(line);
        EXPECT_EQ(Pref::GetTopographicPref(), c.lands ? 4 : 7);
        // An ignored line leaves the flag alone: still true while a helicopter landing is awaited,
        // still false on the ground.
        EXPECT_EQ(race.m().checkFly, c.fly && !c.lands);
    }
}

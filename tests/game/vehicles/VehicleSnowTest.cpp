#include <gtest/gtest.h>

#include <string>

#include "engine/app/Log.h"
#include "game/core/Const.h"
#include "game/core/VehicleId.h"
#include "game/vehicles/SetSpeed.h"
#include "game/vehicles/TruotTuyet.h"
#include "tests/game/vehicles/VehicleRace.h"

using sb::Const;
using sb::Pref;
using sb::VehicleId;
using testing_support::VehicleRace;

namespace {

bool TrailsShown(VehicleRace& race) {
    auto& snow = race.Model<sb::TruotTuyet>(VehicleId::SnowVehicle);
    const bool a = snow.trails[0]->activeSelf(), b = snow.trails[1]->activeSelf();
    EXPECT_EQ(a, b) << "the two trails go together";
    return a;
}

}  // namespace

// Both trails show on snow (11) only: section zones and landing lines switch them, a transformation on
// snow shows them and elsewhere leaves them as they were.
TEST(VehicleSnowTest, TrailsOnlyOnSnow) {
    VehicleRace race("snow-trails");
    ASSERT_TRUE(race.ok);
    ASSERT_TRUE(race.Become(VehicleId::SnowVehicle));
    auto& snow = race.Model<sb::TruotTuyet>(VehicleId::SnowVehicle);
    EXPECT_FALSE(TrailsShown(race));
    snow.OnTriggerEnter(race.Zone("L11 snow s3 lane0", Const::WayPoint));
    EXPECT_TRUE(TrailsShown(race));
    EXPECT_FLOAT_EQ(race.Speed(), 32.0f);
    snow.OnTriggerEnter(race.Zone("P04 meadow s7 lane0 landing", Const::line));
    EXPECT_FALSE(TrailsShown(race));
    snow.OnTriggerEnter(race.Zone("P11 snow s3 lane0 landing", Const::line));
    EXPECT_TRUE(TrailsShown(race));
    snow.OnTriggerEnter(race.Zone("L13 swamp s4 lane0", Const::WayPoint));
    EXPECT_FALSE(TrailsShown(race));

    Pref::SetTopographicPref(11);
    snow.ProccessSnow();
    EXPECT_TRUE(TrailsShown(race));
    Pref::SetTopographicPref(2);
    snow.ProccessSnow();
    EXPECT_TRUE(TrailsShown(race)) << "left as they were";
}

// A rock stops the snow vehicle and is logged, but does not mark the racer as stopped by a rock.
TEST(VehicleSnowTest, RockStopsWithoutMarkingTheRacer) {
    for (bool before : {false, true}) {
        VehicleRace race("snow-rock");
        ASSERT_TRUE(race.ok);
        ASSERT_TRUE(race.Become(VehicleId::SnowVehicle));
        race.m().isRock = before;
        eng::LogCapture log;
        race.Model<sb::TruotTuyet>(VehicleId::SnowVehicle)
            .OnTriggerEnter(race.Zone("Rock s1 lane2", Const::Rock));
        EXPECT_FLOAT_EQ(race.Speed(), 0.0f);
        EXPECT_TRUE(log.Contains("Rock Rock s1 lane2"));
        EXPECT_EQ(race.m().isRock, before);
    }
}

// The jump at a ramp sets the ramp's speed at once and ends on a landing line; a block waits with the
// looked-up speed (0).
TEST(VehicleSnowTest, RampAndBlockedSections) {
    VehicleRace race("snow-ramp");
    ASSERT_TRUE(race.ok);
    ASSERT_TRUE(race.Become(VehicleId::SnowVehicle));
    auto& snow = race.Model<sb::TruotTuyet>(VehicleId::SnowVehicle);
    const float z = race.Pos().z;
    snow.OnTriggerEnter(race.Zone("L07 ramp s6 lane0", Const::WayPoint));
    EXPECT_FLOAT_EQ(race.Speed(), 20.0f);
    EXPECT_TRUE(race.m().checkFly);
    race.test.Run(0.7f);
    EXPECT_NEAR(race.Pos().z, z + 15.0f, 1.0f) << "15 forward";

    // It comes down on the landing line and drives on.
    snow.OnTriggerEnter(race.Zone("P02 landing s7 lane0 landing", Const::line));
    EXPECT_FALSE(race.m().checkFly);
    EXPECT_FLOAT_EQ(race.Speed(), 19.0f);
    ASSERT_TRUE(race.RunUntil([&] { return !race.m().isPause; }, 1.0f)) << "back on its path";

    snow.OnTriggerEnter(race.Zone("L08 stones s7 lane0", Const::WayPoint));
    EXPECT_TRUE(race.m().checkCar);
    EXPECT_FLOAT_EQ(race.Speed(), 0.0f);
}

// Turning into the snow vehicle sets its speed, except straight after the helicopter.
TEST(VehicleSnowTest, NoSpeedSetAfterTheHelicopter) {
    for (int old : {0, 2}) {
        VehicleRace race("snow-after");
        ASSERT_TRUE(race.ok);
        ASSERT_TRUE(race.Become(VehicleId::SnowVehicle));
        race.m().SetSpeed->SetSpeedNow(5);
        Pref::SetOldVehicle(old);
        Pref::SetTopographicPref(0);
        race.Model<sb::TruotTuyet>(VehicleId::SnowVehicle).ProccessSnow();
        EXPECT_FLOAT_EQ(race.Speed(), old == 2 ? 5.0f : 18.0f) << "old vehicle " << old;
    }
}

/*
 * Checks how the canoe and the kayak cross a lake, stop and wait. The first two tests drive a bare
 * mover in an empty scene; the other three turn a racer into a boat inside a VehicleRace and hand
 * zones to the model through Enter. Time moves only when a test runs the engine, so expected
 * positions are speed times the seconds run. Several tests walk a table of cases, each building a
 * fresh fixture so that no state carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/core/Const.h"
#include "game/core/VehicleId.h"
#include "game/vehicles/Cano.h"
#include "game/vehicles/MoveCano.h"
#include "game/vehicles/SetSpeed.h"
#include "game/vehicles/ThuyenPhong.h"
#include "support/TestEngine.h"
#include "tests/game/vehicles/VehicleRace.h"

using sb::Const;
using sb::Pref;
using sb::VehicleId;
using testing_support::TestEngine;
using testing_support::VehicleRace;

namespace {

// A scene holding one object with a MoveCano and no race around it. The bots callback captures
// this, so the fixture must stay where it was constructed.
struct LoneMover {
    LoneMover() {
        eng::Scene& scene = t.LoadScene("lake", [](eng::Scene&) {});
        boat = &scene.CreateObject("boat");
        mover = &boat->AddComponent<sb::MoveCano>();
        // Each argument is recorded, so a test can tell a missing call from a repeated one by
        // comparing the whole list.
        mover->bots = [this](int step) { goOn.push_back(step); };
        t.Frame();
    }
    glm::vec3 Pos() const { return boat->transform().position(); }
    TestEngine t{"lake"};
    eng::GameObject* boat = nullptr;
    sb::MoveCano* mover = nullptr;
    std::vector<int> goOn;
};

// Delivers the zone entry straight to every component of the vehicle's model, so the racer need
// not travel into the zone and its position is untouched. The vehicle id doubles as the index into
// vehicles, and that slot must be filled.
void Enter(VehicleRace& race, int vehicle, eng::GameObject& zone) {
    eng::GameObject& model = race.m().vehicles[static_cast<size_t>(vehicle)]->gameObject();
    for (auto& c : model.components()) c->OnTriggerEnter(zone);
}

}  // namespace

// The crossing time comes from the z distance alone; a lake surface more than 0.5 away is reached first
// in 0.4 s; without MoveContinue the boat stays after that step. x never changes (the lake point lies 30
// to the side).
TEST(WaterTest, LakeMoverCrossesAtConstantSpeed) {
    struct Case {
        glm::vec3 target;
        bool moveContinue;
        float step;  // time spent on the vertical step
        bool glides;
    };
    // The first surface is 0.4 away, inside the 0.5 limit, so no vertical step is due. The other
    // two are 2.0 away and spend 0.4 s on it; the last differs only in the flag, so it must reach
    // the surface and then stay.
    const Case cases[] = {
        {{30.0f, 0.4f, 60.0f}, true, 0.0f, true},
        {{30.0f, -2.0f, 60.0f}, true, 0.4f, true},
        {{30.0f, -2.0f, 60.0f}, false, 0.4f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("target y " + std::to_string(c.target.y) + (c.moveContinue ? "" : ", no MoveContinue"));
        LoneMover lone;
        lone.mover->MoveCanoToTarget(c.target, 20, c.moveContinue);
        // This 0.1 s is part of the timing. With a 0.4 s step the two runs add up to 0.1 + 1.8 =
        // 1.9 s, which leaves 1.5 s of gliding, or 30 units at speed 20.
        lone.t.Run(0.1f);
        if (c.step == 0) {
            EXPECT_FLOAT_EQ(lone.Pos().y, 0.0f) << "no vertical step";
        }
        lone.t.Run(c.step + 1.4f);  // 1.5 s of gliding
        EXPECT_FLOAT_EQ(lone.Pos().y, c.step > 0 ? c.target.y : 0.0f);
        EXPECT_FLOAT_EQ(lone.Pos().x, 0.0f);
        // The tolerance of 0.5 is 0.025 s of travel at speed 20, room for the step and the glide
        // to meet on a frame boundary.
        EXPECT_NEAR(lone.Pos().z, c.glides ? 30.0f : 0.0f, 0.5f) << "halfway after 1.5 s";
        // Brings the glide to 3.02 s, just past the 3 s it needs, so the boat should be resting on
        // the target and the tolerance can be tight.
        lone.t.Run(1.52f);
        EXPECT_NEAR(lone.Pos().z, c.glides ? 60.0f : 0.0f, 1e-3f) << "60 at 20 takes 3 s";
        EXPECT_EQ(lone.goOn, c.glides ? std::vector<int>{3} : std::vector<int>{}) << "the bot goes on";
    }
}

// After 1 s the boat is about a third of the way. The 3 s that follow would be enough to finish
// the crossing, so an unchanged z and an empty goOn show that neither the movement nor its ending
// is still queued.
TEST(WaterTest, PausedGlideStaysWhereItIs) {
    LoneMover lone;
    lone.mover->MoveCanoToTarget({0.0f, 0.0f, 60.0f}, 20, true);
    lone.t.Run(1.0f);
    lone.mover->PauseMoveCano();
    const float z = lone.Pos().z;
    lone.t.Run(3.0f);
    EXPECT_FLOAT_EQ(lone.Pos().z, z);
    EXPECT_TRUE(lone.goOn.empty());
}

// On a lake a kayak stops at a rock and marks the racer; a canoe ignores rocks.
TEST(WaterTest, KayakStopsOnARockAndACanoeIgnoresIt) {
    for (int vehicle : {VehicleId::Cano, VehicleId::Kayak}) {
        SCOPED_TRACE(vehicle == VehicleId::Cano ? "canoe" : "kayak");
        VehicleRace race("water-rock");
        ASSERT_TRUE(race.ok);
        ASSERT_TRUE(race.Become(vehicle));
        // The point lies 2 below the racer, which is more than 0.5, so the launch includes the
        // vertical step; the 60 ahead leaves enough water to still be gliding when the rock comes.
        race.m().PosCano = race.Pos() + glm::vec3(0.0f, -2.0f, 60.0f);
        Enter(race, vehicle, race.Zone("L03 lake s5 lane0", Const::WayPoint));
        EXPECT_EQ(Pref::GetTopographicPref(), 3);
        race.test.Run(0.3f);
        ASSERT_TRUE(race.RunUntil([&] { return race.m().checkCano; }, 0.2f)) << "the lake launch";
        race.test.Run(1.0f);
        const float z = race.Pos().z;
        // PosCano.z - 60 gives back the z at which the racer stood when the point was set, so this
        // asks for more than 5 units of progress.
        EXPECT_GT(z, race.m().PosCano.z - 60.0f + 5.0f) << "on its way across";

        Enter(race, vehicle, race.Zone("Rock s5 lane0", Const::Rock));
        // In this half second the canoe must cover more than 5 units, while the kayak may drift by
        // 0.1 at most.
        race.test.Run(0.5f);
        if (vehicle == VehicleId::Kayak) {
            EXPECT_TRUE(race.m().isRock);
            EXPECT_NEAR(race.Pos().z, z, 0.1f) << "stopped where it was";
        } else {
            EXPECT_FALSE(race.m().isRock);
            EXPECT_GT(race.Pos().z, z + 5.0f) << "gliding on";
        }
    }
}

// A section zone stops both boats' followers at once; only the kayak also cancels a speed tween of the
// player that is still running.
TEST(WaterTest, SectionZonesStopTheBoats) {
    for (int vehicle : {VehicleId::Cano, VehicleId::Kayak}) {
        SCOPED_TRACE(vehicle == VehicleId::Cano ? "canoe" : "kayak");
        VehicleRace race("water-stop");
        ASSERT_TRUE(race.ok);
        ASSERT_TRUE(race.Become(vehicle));
        // The order matters: the speed is put at 20 first, then the change to 30 is started, so
        // that it is still under way when the zone is entered.
        race.m().SetSpeed->SetSpeedNow(20);
        race.m().SetSpeed->SetSpeedPlayer(30);
        Enter(race, vehicle, race.Zone("L02 dirt s2 lane0", Const::WayPoint));
        EXPECT_FLOAT_EQ(race.Speed(), 0.0f);
        EXPECT_EQ(Pref::GetTopographicPref(), 2);
        // Right after the entry both boats read 0. Only with time running does a surviving tween
        // show, because it writes the speed again.
        race.test.Run(0.5f);
        if (vehicle == VehicleId::Kayak) {
            EXPECT_FLOAT_EQ(race.Speed(), 0.0f);
        } else {
            EXPECT_GT(race.Speed(), 0.0f) << "the canoe leaves the player's tween running";
        }
        EXPECT_FALSE(race.m().checkCano) << "no lake launch off the water";
    }
}

// Turning into a boat on a stepping-stone, trail, wall or stairs section leaves the racer waiting there.
TEST(WaterTest, BoatsWaitOnSectionsTheyCannotPass) {
    struct Case {
        int vehicle, topography;
        bool waits;
    };
    // Topographies 9 and 8 must make the boat wait, 2 and 0 must not. The speed is 0 in all four
    // cases, so checkCar is what tells them apart.
    const Case cases[] = {{VehicleId::Cano, 9, true},
                          {VehicleId::Kayak, 8, true},
                          {VehicleId::Cano, 2, false},
                          {VehicleId::Kayak, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.vehicle) + " on " + std::to_string(c.topography));
        VehicleRace race("water-wait");
        ASSERT_TRUE(race.ok);
        // Must be stored before Become, since the case under test is the topography the racer
        // already stands on when it turns into the boat.
        Pref::SetTopographicPref(c.topography);
        ASSERT_TRUE(race.Become(c.vehicle));
        EXPECT_EQ(race.m().checkCar, c.waits);
        EXPECT_FLOAT_EQ(race.Speed(), 0.0f);
    }
}

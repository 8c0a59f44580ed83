/*
 * Checks how the paraglider and the helicopter leave the path, fly and come back to it. The first
 * test drives the glide tween on a bare object; the others build a race, turn the racer into a
 * vehicle and hand made-up or level zones straight to that vehicle's trigger handler. What follows
 * is read from the shared preferences, the controller's flags and the racer's position after a
 * measured run. Each race must have loaded and each change of vehicle must have succeeded before a
 * handler is called.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/path/PathFollower.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "game/core/Const.h"
#include "game/core/SetPathFly.h"
#include "game/core/VehicleId.h"
#include "game/economy/STO_InforVehiclePlayer.h"
#include "game/vehicles/Helicopter.h"
#include "game/vehicles/MoveParaliding.h"
#include "game/vehicles/Paragliding.h"
#include "support/TestEngine.h"
#include "tests/game/vehicles/VehicleRace.h"

using sb::Const;
using sb::Pref;
using sb::VehicleId;
using testing_support::TestEngine;
using testing_support::VehicleRace;

namespace {

// The tolerance applies to each axis separately, so a miss on one axis is reported by itself and
// cannot be hidden by the other two.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

// A glide goes 76 down and 250 forward in a straight line at 40 units per second.
TEST(AirTest, GlideHeadsDownTheSlopeAtFortyUnitsPerSecond) {
    TestEngine t("glide");
    eng::Scene& scene = t.LoadScene("glide", [](eng::Scene&) {});
    eng::GameObject& racer = scene.CreateObject("racer");
    racer.transform().setPosition({0.0f, 100.0f, 0.0f});
    auto& glide = racer.AddComponent<sb::MoveParaliding>();
    t.Frame();
    glide.MoveObject();
    // The length is the root of 76² + 250², about 261.3, which at 40 units per second takes 6.53
    // s.
    const float duration = glm::length(glm::vec3(0.0f, -76.0f, 250.0f)) / 40.0f;
    EXPECT_NEAR(duration, 6.53f, 0.01f);
    t.Run(duration * 0.5f);
    // At half time a constant speed gives half of each offset: 100 - 38 = 62 in height and 125
    // forward. An eased tween that was ahead or behind here would miss it.
    ExpectNear(racer.transform().position(), {0.0f, 62.0f, 125.0f}, 0.5f);
    // Stops 0.1 s short of the end, where z is about 246.2, still below the limit of 248. The 0.12
    // s run below then passes the end by a small margin.
    t.Run(duration * 0.5f - 0.1f);
    EXPECT_LT(racer.transform().position().z, 250.0f - 2.0f) << "not there before 6.53 s";
    t.Run(0.12f);
    // The tolerance can be this tight because a finished tween rests on its end point, 100 - 76 =
    // 24 in height.
    ExpectNear(racer.transform().position(), {0.0f, 24.0f, 250.0f}, 1e-3f);

    // A new glide replaces one under way; a paused glide stays where it is.
    racer.transform().setPosition({0.0f, 100.0f, 0.0f});
    glide.MoveObject();
    t.Run(1.0f);
    // The second glide starts from wherever the first has brought the racer, on the same slope and
    // at the same speed. Two seconds therefore cover 80 units in one line, which is about 23.3
    // down and 76.5 forward.
    glide.MoveObject();
    t.Run(1.0f);
    glide.PauseTween();
    const glm::vec3 at = racer.transform().position();
    ExpectNear(at, glm::vec3(0.0f, 100.0f, 0.0f) + 2.0f * 40.0f * glm::normalize(glm::vec3(0, -76, 250)),
               0.5f);
    t.Run(1.0f);
    ExpectNear(racer.transform().position(), at, 1e-4f);
}

// The paraglider runs at the table's base speed, whatever its upgrade level.
TEST(AirTest, ParagliderSpeedIgnoresUpgrades) {
    VehicleRace race("glider-speed");
    ASSERT_TRUE(race.ok);
    // The level is raised before the change of vehicle, so the bonus is already in force when the
    // paraglider gets its speed.
    race.setup->upgrades()->dataVehicle[VehicleId::Paragliding] = 10;
    ASSERT_TRUE(race.Become(VehicleId::Paragliding));
    // A starting value different from the zone's 2 makes both moves visible: 2 becomes the current
    // section and 5 the old one.
    Pref::SetTopographicPref(5);
    race.Model<sb::Paragliding>(VehicleId::Paragliding)
        .OnTriggerEnter(race.Zone("L02 dirt s2 lane0", Const::WayPoint));
    EXPECT_EQ(Pref::GetTopographicPref(), 2);
    EXPECT_EQ(Pref::GetOldTopographicPref(), 5);
    // The controller's lookup gives 16 at level 10, while the racer runs at the base value of 8.
    // Code that needs the paraglider's real speed must not take it from the lookup.
    EXPECT_EQ(race.m().GetSpeedVeheicle(), 16) << "the lookup has the bonus";
    EXPECT_FLOAT_EQ(race.Speed(), 8.0f) << "the paraglider does not";
}

// Landing lines end a glide only while one is under way.
TEST(AirTest, LandingLineEndsOnlyAGlide) {
    for (bool gliding : {false, true}) {
        SCOPED_TRACE(gliding ? "gliding" : "on the ground");
        VehicleRace race("glider-line");
        ASSERT_TRUE(race.ok);
        ASSERT_TRUE(race.Become(VehicleId::Paragliding));
        sb::MoveParaliding& glide = *race.m().MoveParaliding;
        Pref::SetTopographicPref(7);
        if (gliding) {
            // Sets up a glide by hand: the flight flags first, then the racer is taken off its
            // path and lifted. In the 0.5 s run it covers 20 units and sinks about 5.8, so the 10
            // units of height keep it clear of the road.
            glide.isFly = true;
            race.m().checkFly = true;
            race.m().PauseGame();
            race.m().transform().setPosition(race.Pos() + glm::vec3(0.0f, 10.0f, 0.0f));
            glide.MoveObject();
            race.test.Run(0.5f);
            ASSERT_TRUE(glide.tw.IsPlaying()) << "still in the air";
        }
        // The number in the zone's name is the section the racer lands on, here 4. On the ground
        // the line must be ignored and the 7 set above must remain.
        race.Model<sb::Paragliding>(VehicleId::Paragliding)
            .OnTriggerEnter(race.Zone("P04 meadow s7 lane0 landing", Const::line));
        EXPECT_EQ(Pref::GetTopographicPref(), gliding ? 4 : 7);
        EXPECT_FALSE(race.m().checkFly);
        EXPECT_FALSE(glide.tw.IsPlaying()) << "the glide no longer carries it down";
        const glm::vec3 at = race.Pos();
        race.test.Run(0.5f);
        // A racer that was not gliding must still be held up by the road half a second later. Only
        // this case compares heights, since the other one was stopped in mid-air.
        if (!gliding) {
            EXPECT_GE(race.Pos().y, at.y - 0.5f);
        }
    }
}

// A respawn zone moves the paraglider 10 forward (0.25 s at 40), then it glides; the body turns kinematic
// 0.2 s after the zone. Over a drop it glides down; on level road the glide meets the road at once and
// lands there.
TEST(AirTest, ParagliderRespawnMovesOnAndGlides) {
    for (bool overDrop : {true, false}) {
        SCOPED_TRACE(overDrop ? "over a drop" : "on the road");
        VehicleRace race("glider-respawn");
        ASSERT_TRUE(race.ok);
        ASSERT_TRUE(race.Become(VehicleId::Paragliding));
        // The body starts out non-kinematic, so that the switch 0.2 s after the zone can be seen.
        race.m().SetKinematic(false);
        if (overDrop) race.m().transform().setPosition(race.Pos() + glm::vec3(0.0f, 40.0f, 0.0f));
        const glm::vec3 start = race.Pos();
        race.Model<sb::Paragliding>(VehicleId::Paragliding)
            .OnTriggerEnter(race.Zone("Respawn s1 lane0", Const::Respawn));
        // 0.15 s lies before the switch to kinematic, and the next run brings the total to 0.25 s,
        // past the switch and at the end of the move forward.
        race.test.Run(0.15f);
        EXPECT_FALSE(race.m().rb->isKinematic());
        race.test.Run(0.1f);
        // At 40 units per second the allowance of 0.8 is worth 0.02 s, enough for the end of the
        // move to fall slightly off the sampled moment.
        EXPECT_NEAR(race.Pos().z, start.z + 10.0f, 0.8f);
        if (overDrop) {
            EXPECT_TRUE(race.m().rb->isKinematic());
            EXPECT_TRUE(race.m().checkFly);
            // A full second of gliding goes about 38 forward and 11.6 down, so the limits of 30
            // and 8 leave room for the exact frame on which the glide began.
            race.test.Run(1.0f);
            EXPECT_GT(race.Pos().z, start.z + 10.0f + 30.0f) << "gliding at 40";
            EXPECT_LT(race.Pos().y, start.y - 8.0f) << "downhill";
        } else {
            // 0.45 s after the zone the glide has had time to begin and to be ended by the road.
            race.test.Run(0.2f);
            EXPECT_FALSE(race.m().MoveParaliding->tw.IsPlaying()) << "landed on the road";
            EXPECT_NEAR(race.Pos().y, start.y, 0.3f);
            const float z = race.Pos().z;
            race.test.Run(0.5f);
            EXPECT_GT(race.Pos().z, z + 2.0f) << "back on its path";
            EXPECT_NEAR(race.Pos().y, start.y, 0.3f);
        }
    }
}

// At a ramp (7) the paraglider takes off onto the fly path the zone names.
TEST(AirTest, ParagliderTakesOffOntoTheRampsFlyPath) {
    VehicleRace race("glider-takeoff", [] { Pref::SetLevel(2); });
    ASSERT_TRUE(race.ok);
    ASSERT_TRUE(race.Become(VehicleId::Paragliding));
    eng::GameObject* ramp = nullptr;
    // The loop has no early exit, so the last matching ramp wins. The test only needs some ramp on
    // lane 0, and the assertion below covers the case of none.
    for (sb::SetPathFly* fly : race.active()->FindObjectsOfType<sb::SetPathFly>())
        if (fly->gameObject().name().find("lane0") != std::string::npos) ramp = &fly->gameObject();
    ASSERT_NE(ramp, nullptr);
    const int slot = ramp->GetComponent<sb::SetPathFly>()->Path;
    // The slot must hold a path, or the comparison further down could succeed with null on both
    // sides.
    ASSERT_NE(race.m().pathManagers[static_cast<size_t>(slot)], nullptr);
    race.m().SetKinematic(false);

    race.Model<sb::Paragliding>(VehicleId::Paragliding).OnTriggerEnter(*ramp);
    EXPECT_TRUE(race.m().MoveParaliding->isFly);
    EXPECT_TRUE(race.m().checkFly);
    EXPECT_EQ(race.m().IdPath, slot);
    EXPECT_EQ(race.m().sm->path(), race.m().pathManagers[static_cast<size_t>(slot)]);
    EXPECT_TRUE(race.m().sm->moveToPath);
    EXPECT_FLOAT_EQ(race.Speed(), 40.0f);
    // The body is still non-kinematic when the handler returns and changes on the following frame.
    // Code that runs straight after the take-off cannot count on the kinematic state.
    EXPECT_FALSE(race.m().rb->isKinematic());
    race.test.Frame();
    EXPECT_TRUE(race.m().rb->isKinematic()) << "a frame later";
}

// Walls: a name ending in "W" climbs onto the wall (to its z), any other straight up; a second wall while
// climbing, or a wall met on another vehicle, is ignored.
TEST(AirTest, HelicopterReportsTheWallsItMeets) {
    struct Case {
        const char* wall;
        bool towardsWall;
    };
    for (const Case& c : {Case{"wall s8 lane0 W", true}, Case{"wall s8 lane0 up", false}}) {
        SCOPED_TRACE(c.wall);
        VehicleRace race("heli-wall");
        ASSERT_TRUE(race.ok);
        ASSERT_TRUE(race.Become(VehicleId::Helicopter));
        race.test.Run(0.5f);
        auto& heli = race.Model<sb::Helicopter>(VehicleId::Helicopter);
        const glm::vec3 s = race.Pos();
        // The wall stands 20 up and 30 ahead of the racer. For the name ending in W the climb
        // heads for both, for the other name only the height counts.
        heli.OnTriggerEnter(race.Zone(c.wall, Const::wall, s + glm::vec3(0.0f, 20.0f, 30.0f)));
        EXPECT_TRUE(race.m().ColliderWall);
        // A second wall during the climb, one that would lead elsewhere.
        heli.OnTriggerEnter(race.Zone("wall s9 lane0 W", Const::wall, s + glm::vec3(0.0f, 5.0f, 300.0f)));
        race.test.Run(1.0f);
        EXPECT_GT(race.Pos().y, s.y + 3.0f) << "climbing";
        if (c.towardsWall) {
            EXPECT_GT(race.Pos().z, s.z + 3.0f);
        } else {
            EXPECT_NEAR(race.Pos().z, s.z, 0.05f);
        }
        // Makes 5 s in all, enough to finish either climb. The helicopter then flies on level, so
        // the height still has to match the first wall.
        race.test.Run(4.0f);
        EXPECT_NEAR(race.Pos().y, s.y + 20.0f, 0.5f) << "at the first wall's height, then on to the finish";
    }
    VehicleRace race("heli-wall-car");
    ASSERT_TRUE(race.ok);
    ASSERT_TRUE(race.Become(VehicleId::Car));
    // The helicopter's handler is called directly while the racer is a car, which shows that the
    // handler itself checks the current vehicle.
    race.Model<sb::Helicopter>(VehicleId::Helicopter)
        .OnTriggerEnter(race.Zone("wall s8 lane0 W", Const::wall));
    EXPECT_FALSE(race.m().ColliderWall);
}

/*
 * Checks how a racer's speed is derived from vehicle, topography and upgrade level, and how a
 * racer off its path finds its way back to it. A rejoin looks for the nearest usable marker ahead,
 * reads a waypoint index from the marker's name and restarts the follower there one frame later,
 * then refuses further restarts for a second. LookupScene wires the speed table, path, body and
 * upgrades together by hand; vehicle and topography come from the stored preferences, so a test
 * must set them before asking.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/path/PathFollower.h"
#include "engine/path/WaypointPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/Pref.h"
#include "game/core/TrackLayers.h"
#include "game/economy/STO_InforVehiclePlayer.h"
#include "game/vehicles/GetSpeed.h"
#include "game/vehicles/InforPlayer.h"
#include "support/TestEngine.h"
#include "tests/game/core/PrefSandbox.h"

using sb::GetSpeed;
using sb::Pref;

namespace {

// A racer at the origin with the shipped speed table, a path of 12 waypoints 10 apart along +z and
// markers "W<i>.Point" on them; `extra` adds objects before the scene wakes.
struct LookupScene {
    explicit LookupScene(std::function<void(eng::Scene&)> extra = {}) {
        test.LoadScene("lookup", [&](eng::Scene& s) {
            auto& info = s.CreateObject("InforPlayer").AddComponent<sb::InforPlayer>();
            auto& path = s.CreateObject("Path").AddComponent<eng::WaypointPath>();
            for (int i = 0; i < 12; ++i) {
                auto& node = s.CreateObject("Node " + std::to_string(i), &path.transform());
                node.transform().setPosition({0.0f, 0.0f, 10.0f * static_cast<float>(i)});
            }
            auto& racer = s.CreateObject("Racer");
            follower = &racer.AddComponent<eng::PathFollower>();
            follower->setPath(&path);
            // The racer stays at the origin until a rejoin gives it a speed, which keeps marker
            // distances equal to their z.
            follower->ChangeSpeed(0);
            body = &racer.AddComponent<eng::RigidBody>();
            // Kinematic at first, so a test can see that a rejoin frees the body.
            body->setIsKinematic(true);
            lookup = &racer.AddComponent<GetSpeed>();
            lookup->InforPlayer = &info;
            lookup->rb = body;
            lookup->sm = follower;
            // Shared with the fixture, so a test can change upgrade levels after the scene is
            // built.
            lookup->STO = upgrades;
            if (extra) extra(s);
        });
    }
    static eng::GameObject& Marker(eng::Scene& s, const std::string& name, glm::vec3 at) {
        auto& m = s.CreateObject(name);
        // Searches filter by layer mask, so a marker on another layer would not be found.
        m.setLayer(sb::TrackLayers::Marker);
        m.transform().setPosition(at);
        m.AddComponent<eng::BoxCollider>(glm::vec3(1.0f), glm::vec3(0.0f), true);
        return m;
    }
    int Mask() const { return static_cast<int>(sb::TrackLayers::MarkerMask); }

    // Declared ahead of the engine, so it is set up first and torn down last, and the engine's
    // whole life falls inside the sandbox.
    PrefSandbox prefs;
    testing_support::TestEngine test{"lookup"};
    std::shared_ptr<sb::STO_InforVehiclePlayer> upgrades = std::make_shared<sb::STO_InforVehiclePlayer>();
    eng::PathFollower* follower = nullptr;
    eng::RigidBody* body = nullptr;
    GetSpeed* lookup = nullptr;
};

}  // namespace

// The speed is base + base * level / 10 with the fraction dropped: 20 at level 3 gives 26, 15 at
// level 1 gives 16.5 and so 16, 32 at level 5 gives 48. A base of 0 stays 0 whatever the upgrade,
// and ids outside the table, 12 and -1, give 0.
TEST(SpeedLookupTest, UpgradesAddATenthPerLevelTruncated) {
    LookupScene scene;
    struct Case {
        int vehicle, topography, upgrade, speed;
    };
    // Shipped table: on foot 20 on road (0), 15 on dirt road (2); car 32 on road; chasm (5) 0 on foot.
    const std::vector<Case> cases = {{0, 0, 0, 20}, {0, 0, 3, 26}, {0, 2, 1, 16}, {0, 2, 10, 30},
                                     {1, 0, 5, 48}, {0, 5, 4, 0},  {12, 0, 0, 0}, {-1, 0, 0, 0}};
    for (const Case& c : cases) {
        Pref::SetNewVehicle(c.vehicle);
        Pref::SetTopographicPref(c.topography);
        // Clears the level left by the row before.
        scene.upgrades->dataVehicle.fill(0);
        // Ids 12 and -1 have no slot in the array, so they must not be written.
        if (c.vehicle >= 0 && c.vehicle < 10)
            scene.upgrades->dataVehicle[static_cast<size_t>(c.vehicle)] = c.upgrade;
        EXPECT_EQ(scene.lookup->GetSpeedVeheicle(), c.speed)
            << "vehicle " << c.vehicle << " topography " << c.topography << " upgrade " << c.upgrade;
        // Passing the id must agree with the form that reads it from the preferences.
        EXPECT_EQ(scene.lookup->GetSpeedVeheicle(c.vehicle), c.speed);
    }
}

// Here the argument selects a topography in the on-foot row, 2 for dirt and 6 for the cliff. The
// upgrade adds 1.5 to 15, and the result stays 16.5 where the whole-number lookup would return 16.
TEST(SpeedLookupTest, FlightSpeedKeepsTheFraction) {
    LookupScene scene;
    scene.upgrades->dataVehicle[2] = 1;
    EXPECT_FLOAT_EQ(scene.lookup->getSpeedVehicle(2), 16.5f) << "on-foot dirt 15 plus a tenth";
    scene.upgrades->dataVehicle[2] = 0;
    EXPECT_FLOAT_EQ(scene.lookup->getSpeedVehicle(6), 10.0f) << "on-foot cliff";
}

// The limit is exclusive: 99.9 is found and 100 is not. A marker behind the racer or only 2 ahead
// is passed over, and so is X1.a in the last row. That row also lists W4 before W2, so distance
// decides and not creation order.
TEST(SpeedLookupTest, NearestMarkerAheadWithinOneHundred) {
    struct Case {
        std::vector<std::pair<std::string, float>> markers;  // name, z
        std::string expected;                                // "" for none
    };
    const std::vector<Case> cases = {
        {{{"W9.a", 99.9f}}, "W9.a"},
        {{{"W9.a", 100.0f}}, ""},
        {{{"W1.a", 2.0f}, {"W2.a", -5.0f}}, ""},
        {{{"W1.a", 2.0f}, {"W3.a", 30.0f}}, "W3.a"},
        {{{"X1.a", 5.0f}, {"W4.a", 40.0f}, {"W2.a", 20.0f}}, "W2.a"},
    };
    for (const Case& c : cases) {
        LookupScene scene([&](eng::Scene& s) {
            for (auto& [name, z] : c.markers) LookupScene::Marker(s, name, {0.0f, 0.0f, z});
        });
        eng::GameObject* found = scene.lookup->NextPointPos(scene.Mask());
        // A null result is turned into an empty string, the form the table uses for no marker. The
        // message reads the first marker, so each row needs at least one.
        EXPECT_EQ(found ? found->name() : std::string(), c.expected) << "first marker " << c.markers[0].first;
    }
}

// The index is the number between the leading W and the first dot. Without digits or without a dot
// the answer is -1, which cannot be mistaken for the valid index 0.
TEST(SpeedLookupTest, MarkerIndexComesFromItsName) {
    LookupScene scene;
    eng::Scene& s = *scene.test.engine->scenes().activeScene();
    EXPECT_EQ(scene.lookup->NextPointIndex(s.CreateObject("W12.Point")), 12);
    EXPECT_EQ(scene.lookup->NextPointIndex(s.CreateObject("W0.x.y")), 0);
    EXPECT_EQ(scene.lookup->NextPointIndex(s.CreateObject("W.Point")), -1);
    EXPECT_EQ(scene.lookup->NextPointIndex(s.CreateObject("W7")), -1);
}

TEST(SpeedLookupTest, RejoinRestartsAtTheMarkerOneFrameLaterAndBlocksForOneSecond) {
    // Marker W3 sits at z 30, the position of waypoint 3.
    LookupScene scene([](eng::Scene& s) { LookupScene::Marker(s, "W3.Point", {0.0f, 0.0f, 30.0f}); });
    // On foot on the road has a speed above 0, without which no restart would take place.
    Pref::SetNewVehicle(0);
    Pref::SetTopographicPref(0);
    int calls = 0;
    scene.lookup->MoveToNextPoint(scene.Mask(), [&] { ++calls; });
    // The body is freed, the flag raised and the index stored within the call itself; only the
    // follower's restart and the callback are put off.
    EXPECT_FALSE(scene.body->isKinematic());
    EXPECT_TRUE(scene.lookup->IsMove);
    EXPECT_EQ(scene.lookup->CurrentPoint, 3);
    EXPECT_EQ(calls, 0) << "the restart waits for the end of the frame";
    scene.test.Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(scene.follower->moveToPath);
    EXPECT_EQ(scene.follower->startPoint, 3);
    EXPECT_TRUE(scene.follower->IsMoving());

    // Made kinematic again so that the check below can tell whether the refused call still frees
    // it.
    scene.body->setIsKinematic(true);
    scene.lookup->MoveToNextPoint(scene.Mask(), [&] { ++calls; });
    scene.test.Run(0.5f);
    EXPECT_EQ(calls, 1) << "a second rejoin within 1 s only frees the body";
    EXPECT_FALSE(scene.body->isKinematic());
    // Brings the time since the first rejoin to a little over 1.1 s, past the block.
    scene.test.Run(0.6f);
    EXPECT_FALSE(scene.lookup->IsMove);
}

// A rejoin asked during the block is not lost when the racer would stand for good: a jump that comes down
// within 1 s of the last restart rejoins once it has landed. A racer already back on its path keeps going.
TEST(SpeedLookupTest, ARejoinRefusedInTheBlockIsMadeOnceTheRacerStandsStill) {
    struct Case {
        const char* what;
        float jumpSeconds;  // 0: no jump after the refused rejoin
        bool standing;      // the racer stands still when the block ends
        float rejoinedBy;   // seconds after the first rejoin; 0: never
    };
    // The second row's jump outlasts the block, so its rejoin is due at 1.8 s instead of 1.0 s. In
    // the third the follower keeps moving and no second restart is due.
    for (Case c : {Case{"standing", 0.0f, true, 1.0f}, Case{"still in the air", 1.8f, true, 1.8f},
                   Case{"back on its path", 0.0f, false, 0.0f}}) {
        SCOPED_TRACE(c.what);
        LookupScene scene([](eng::Scene& s) { LookupScene::Marker(s, "W3.Point", {0.0f, 0.0f, 30.0f}); });
        Pref::SetNewVehicle(0);
        Pref::SetTopographicPref(0);
        int calls = 0;
        scene.lookup->MoveToNextPoint(scene.Mask(), [&] { ++calls; });
        scene.test.Frame();
        ASSERT_EQ(calls, 1);
        // Pausing after the first restart puts the racer in the state where a refused rejoin would
        // leave it standing.
        if (c.standing) scene.follower->Pause();
        eng::Transform& racer = scene.follower->transform();
        if (c.jumpSeconds > 0)
            eng::Tweens::Jump(racer, racer.position() + glm::vec3(0, 0, 7), 2, 0, c.jumpSeconds);
        scene.lookup->MoveToNextPoint(scene.Mask(), [&] { ++calls; });
        scene.test.Run(0.5f);
        EXPECT_EQ(calls, 1) << "refused inside the block";
        if (c.rejoinedBy > 0) {
            // Together with the 0.5 s above this stops 0.15 s before the expected moment, and the
            // next run ends 0.15 s after it: 0.85 and 1.15 s for the standing racer, 1.65 and 1.95
            // s for the jump.
            scene.test.Run(c.rejoinedBy - 0.65f);
            EXPECT_EQ(calls, 1) << "not before the block ends and the racer stands";
            scene.test.Run(0.3f);
            EXPECT_EQ(calls, 2);
            EXPECT_TRUE(scene.follower->IsMoving());
        } else {
            // Long enough for the block to end and for a wrongly kept request to show itself.
            scene.test.Run(4.0f);
            EXPECT_EQ(calls, 1) << "a racer on its path is not restarted";
        }
    }
}

TEST(SpeedLookupTest, NoRejoinInTheHelicopterOrWhereTheVehicleStands) {
    // Vehicle 2 is the helicopter; the other pair is on foot at the chasm, where the speed is 0.
    for (auto [vehicle, topography] : std::vector<std::pair<int, int>>{{2, 0}, {0, 5}}) {
        LookupScene scene([](eng::Scene& s) { LookupScene::Marker(s, "W3.Point", {0.0f, 0.0f, 30.0f}); });
        Pref::SetNewVehicle(vehicle);
        Pref::SetTopographicPref(topography);
        int calls = 0;
        scene.lookup->MoveToNextPoint(scene.Mask(), [&] { ++calls; });
        // Leaves several frames for a deferred restart, which would otherwise be missed.
        scene.test.Run(0.2f);
        EXPECT_EQ(calls, 0) << "vehicle " << vehicle << " topography " << topography;
        // With no restart the one-second block must not begin either, though the body is still
        // freed.
        EXPECT_FALSE(scene.lookup->IsMove);
        EXPECT_FALSE(scene.body->isKinematic());
    }
}

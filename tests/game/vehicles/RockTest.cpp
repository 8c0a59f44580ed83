/*
 * Checks what happens when a racer meets a breakable rock and how the drilling machine reacts to
 * the zones of a track. Most tests build a race, turn the racer into a given vehicle and hand a
 * zone straight to its OnTriggerEnter, so no driving up to the zone is needed. The outcome is read
 * from the racer's speed and flags, the zone's tag and the sounds played. A zone that has done its
 * work has its tag set to Const::None, which keeps it from firing twice. LoneRock sets up a single
 * rock without a race, for looking at the fragments alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/core/Const.h"
#include "game/core/VehicleId.h"
#include "game/vehicles/DrillingEnginer.h"
#include "game/vehicles/Human.h"
#include "game/vehicles/Rock.h"
#include "support/TestEngine.h"
#include "tests/game/vehicles/VehicleRace.h"

using sb::Const;
using sb::Pref;
using sb::VehicleId;
using testing_support::TestEngine;
using testing_support::TestLevels;
using testing_support::VehicleRace;

namespace {

// Matches the lane as part of the object's name and returns null if there is none. It relies on
// single-digit lane numbers, as "lane1" would also match "lane10".
eng::GameObject* RockZone(VehicleRace& race, int lane) {
    for (sb::Rock* rock : race.active()->FindObjectsOfType<sb::Rock>())
        if (rock->gameObject().name().find("lane" + std::to_string(lane)) != std::string::npos)
            return &rock->gameObject();
    return nullptr;
}

// A rock with `pieces` fragments, in a scene of its own.
struct LoneRock {
    explicit LoneRock(int pieces, bool water) {
        // The audio manager is created along with the scene because breaking the rock plays one of
        // its clips.
        scene = &t.LoadScene("rock", [](eng::Scene& s) { sb::AudioManager::Create(s); });
        eng::GameObject& zone = scene->CreateObject("Rock s0 lane0");
        zone.setTag(Const::Rock);
        rock = &zone.AddComponent<sb::Rock>();
        rock->IsWater = water;
        rock->RockParent = &scene->CreateObject("Rock body", &zone.transform());
        for (int i = 0; i < pieces; ++i) {
            eng::GameObject& p = scene->CreateObject("Rock piece " + std::to_string(i), &zone.transform());
            // Fragments stand 3 apart and 50 up, so neither each other nor the ground gets in the
            // way of the impulse.
            p.transform().setLocalPosition(glm::vec3(static_cast<float>(i) * 3.0f, 50.0f, 0.0f));
            p.AddComponent<eng::BoxCollider>(glm::vec3(1.0f), glm::vec3(0.0f), false);
            auto& body = p.AddComponent<eng::RigidBody>(1.0f);
            // Fragments start kinematic, as on a real track; breaking the rock is what releases
            // them.
            body.setIsKinematic(true);
            rock->RockChildsBody.emplace_back(&body);
        }
        t.Frame();
    }
    // Members are initialised before the constructor body runs, so the engine is ready when the
    // body loads the scene. The two raw pointers below refer to objects inside that engine and own
    // nothing.
    TestEngine t{"rock"};
    eng::Scene* scene = nullptr;
    sb::Rock* rock = nullptr;
};

}  // namespace

// The track's rock hook: every rock zone of a track carries the rock's behaviour; test track 1 has a rock
// on land (in the swamp), test track 2 one in a lake.
TEST(RockTest, TrackRocksCarryTheirBehaviour) {
    TestLevels levels;
    for (int level : {1, 2}) {
        SCOPED_TRACE("test track " + std::to_string(level));
        VehicleRace race(
            "rock-hook", [level] { Pref::SetLevel(level); }, levels.root);
        ASSERT_TRUE(race.ok);
        auto rocks = race.active()->FindObjectsOfType<sb::Rock>();
        // Fatal, so that a track without rocks cannot pass by skipping the loop.
        ASSERT_EQ(rocks.size(), 4u) << "one per lane";
        for (sb::Rock* r : rocks) {
            EXPECT_EQ(r->gameObject().tag(), Const::Rock);
            // True on track 2 and false on track 1, matching the lake and the swamp.
            EXPECT_EQ(r->IsWater, level == 2);
            ASSERT_NE(r->RockParent.get(), nullptr);
            EXPECT_TRUE(r->RockParent->activeSelf());
            ASSERT_EQ(r->RockChildsBody.size(), 4u);
            for (const auto& b : r->RockChildsBody) EXPECT_TRUE(b->isKinematic());
        }
    }
}

// The drilling machine breaks the rock and keeps its speed; nobody reacts to the broken rock again.
TEST(RockTest, DrillingMachineDrivesThroughAndTheRockNeverReactsAgain) {
    TestLevels levels;
    VehicleRace race(
        "rock-drill", [] { Pref::SetLevel(2); }, levels.root);
    ASSERT_TRUE(race.ok);
    ASSERT_TRUE(race.Become(VehicleId::Drilling));
    const float speed = race.Speed();
    ASSERT_FLOAT_EQ(speed, 15.0f);
    eng::GameObject* zone = RockZone(race, 0);
    ASSERT_NE(zone, nullptr);
    sb::Rock& rock = *zone->GetComponent<sb::Rock>();
    // Set by hand because the racer did not drive up to the rock. The check for false further down
    // then shows that breaking the rock clears it.
    race.m().isRock = true;
    race.ClearSounds();

    race.Model<sb::DrillingEnginer>(VehicleId::Drilling).OnTriggerEnter(*zone);
    EXPECT_FLOAT_EQ(race.Speed(), speed);
    EXPECT_FALSE(race.m().isRock);
    // The cleared tag is what makes the second entry, on foot, pass without effect.
    EXPECT_EQ(zone->tag(), Const::None);
    EXPECT_FALSE(rock.RockParent->activeSelf());
    for (const auto& b : rock.RockChildsBody) EXPECT_FALSE(b->isKinematic());
    EXPECT_TRUE(race.Played(sb::AudioManager::instance->Rocks[1]->name())) << "the rock in water";

    // Without this the sound of the first break would still be on record and the last check would
    // fail.
    race.ClearSounds();
    ASSERT_TRUE(race.Become(0));
    const float onFoot = race.Speed();
    race.Model<sb::Human>(0).OnTriggerEnter(*zone);
    EXPECT_FLOAT_EQ(race.Speed(), onFoot);
    EXPECT_FALSE(race.m().isRock);
    EXPECT_FALSE(race.Played(sb::AudioManager::instance->Rocks[1]->name()));
}

// Every fragment gets the impulse (x, 10, z) with integers -10 <= x < 10 and -15 <= z < 25.
TEST(RockTest, FragmentsFlyUpWithImpulsesInTheirRanges) {
    // There are 20 possible x values and 40 possible z values. With 300 fragments drawn evenly,
    // each z value comes up about 7 times, so both ends of each range can be expected to appear.
    LoneRock lone(300, false);
    lone.t.engine->audio().ClearEvents();
    lone.rock->DestroyRock();
    EXPECT_EQ(lone.rock->gameObject().tag(), Const::None);
    EXPECT_FALSE(lone.rock->RockParent->activeSelf());
    // Starting values lie outside the ranges on the wrong side, so the first fragment replaces all
    // four.
    int minX = 100, maxX = -100, minZ = 100, maxZ = -100;
    for (const auto& b : lone.rock->RockChildsBody) {
        ASSERT_FALSE(b->isKinematic());
        // Read straight after the break with no frame in between, so gravity has not yet changed
        // it.
        const glm::vec3 v = b->velocity();  // mass 1: the impulse itself
        EXPECT_NEAR(v.y, 10.0f, 1e-4f);
        ASSERT_NEAR(v.x, std::round(v.x), 1e-4f);
        ASSERT_NEAR(v.z, std::round(v.z), 1e-4f);
        const int x = static_cast<int>(std::lround(v.x)), z = static_cast<int>(std::lround(v.z));
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minZ = std::min(minZ, z), maxZ = std::max(maxZ, z);
    }
    EXPECT_EQ(minX, -10);
    // The upper bounds are exclusive, hence 9 and 24 rather than 10 and 25.
    EXPECT_EQ(maxX, 9);
    EXPECT_EQ(minZ, -15);
    EXPECT_EQ(maxZ, 24);

    const auto& clip = sb::AudioManager::instance->Rocks[0];
    int sounds = 0;
    for (const auto& e : lone.t.engine->audio().events())
        if (e.action == eng::AudioEvent::OneShot && e.clip == clip->name()) {
            ++sounds;
            EXPECT_NEAR(e.volume, 0.3f, 1e-5f);
        }
    // One sound for the whole rock, not one for each of the 300 fragments.
    EXPECT_EQ(sounds, 1) << "the rock on land";
}

// The drilling machine on each kind of section: eased speed, the fixed lake speed, the blocks, and the
// ramp and hop zones that fire once.
TEST(RockTest, DrillingMachineSections) {
    // speedNow is expected right after entering the zone and speedLater 0.15 s on; a negative
    // value stands for the speed held before. The flags are compared with checkCar, checkFly and
    // the cleared tag.
    struct Case {
        const char* name;
        const char* tag;
        float speedNow, speedLater;
        bool waits, jumps, consumed;
    };
    // Dirt shows the eased change: the old speed at first, 16 by 0.15 s. The lake and the cliff
    // set 10 and 0 at once, with nothing to ease.
    const Case cases[] = {
        {"L02 dirt", "WayPoint", -1, 16, false, false, false},
        {"L03 lake", "WayPoint", 10, 10, false, false, false},
        {"L06 cliff", "WayPoint", 0, 0, true, false, false},
        {"L07 ramp", "WayPoint", -1, -1, false, true, true},
        {"Respawn s1 lane0", "Respawn", -1, -1, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new race for each row, because zones are used up and the racer's flags would carry
        // over.
        VehicleRace race("drill-zone");
        ASSERT_TRUE(race.ok);
        ASSERT_TRUE(race.Become(VehicleId::Drilling));
        const float before = race.Speed();
        eng::GameObject& zone = race.Zone(c.name, c.tag);
        race.Model<sb::DrillingEnginer>(VehicleId::Drilling).OnTriggerEnter(zone);
        EXPECT_FLOAT_EQ(race.Speed(), c.speedNow < 0 ? before : c.speedNow);
        race.test.Run(0.15f);
        EXPECT_FLOAT_EQ(race.Speed(), c.speedLater < 0 ? before : c.speedLater);
        EXPECT_EQ(race.m().checkCar, c.waits);
        EXPECT_EQ(zone.tag() == Const::None, c.consumed);
        // The flag is checked only for rows that jump; the others say nothing about it.
        if (c.jumps) {
            EXPECT_TRUE(race.m().checkFly);
        }
    }
}

// After a jump the machine lands on the next landing line and drives on.
TEST(RockTest, DrillingMachineLandsAfterAJump) {
    VehicleRace race("drill-land");
    ASSERT_TRUE(race.ok);
    ASSERT_TRUE(race.Become(VehicleId::Drilling));
    auto& drill = race.Model<sb::DrillingEnginer>(VehicleId::Drilling);
    drill.OnTriggerEnter(race.Zone("L07 ramp s6 lane0", Const::WayPoint));
    ASSERT_TRUE(race.m().checkFly);
    race.test.Run(0.7f);
    drill.OnTriggerEnter(race.Zone("P02 landing s7 lane0 landing", Const::line));
    EXPECT_FALSE(race.m().checkFly);
    // Landing must also store the new topography, since the speed is looked up from it: 2 gives
    // the same 16 as the dirt row above.
    EXPECT_EQ(Pref::GetTopographicPref(), 2);
    EXPECT_FLOAT_EQ(race.Speed(), 16.0f);
    // The follower is still paused just after landing, so the test waits up to 1 s for it to
    // resume before measuring any movement.
    ASSERT_TRUE(race.RunUntil([&] { return !race.m().isPause; }, 1.0f)) << "back on its path";
    const float z = race.Pos().z;
    race.test.Run(0.5f);
    // At speed 16, half a second covers about 8 units, so 5 leaves some slack.
    EXPECT_GT(race.Pos().z, z + 5.0f);
}

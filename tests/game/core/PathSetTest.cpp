/*
 * Checks how a path set hands a racer its waypoint paths and finish, how a marker object numbers
 * its children, and how long the pool's static pointer stays set. Each test builds a small scene
 * of its own in a TestEngine. The path set writes into a finish pointer and five slots owned by
 * the caller, so the tests fill these with sentinels first and can then tell a written entry from
 * one left alone.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/path/WaypointPath.h"
#include "engine/scene/Scene.h"
#include "game/core/LevelManager.h"
#include "game/core/PathManagerInLevel.h"
#include "game/core/PoolLevel.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

TEST(PathSetTest, UpdatePathFillsTheMainSlotAndOneSlotPerStretch) {
    TestEngine t;
    eng::Scene& s = t.LoadScene("S", [](eng::Scene&) {});
    auto path = [&](const std::string& n) { return &s.CreateObject(n).AddComponent<eng::WaypointPath>(); };
    auto& set = s.CreateObject("set").AddComponent<sb::PathManagerInLevel>();
    for (size_t k = 0; k < 4; ++k) {
        set.paths[k] = path("main " + std::to_string(k));
        set.targetFinish[k] = &s.CreateObject("finish " + std::to_string(k)).transform();
    }
    eng::WaypointPath* untouched = path("untouched");
    eng::Transform* noFinish = &s.CreateObject("no finish").transform();

    // With no stretches slots 1 to 4 must keep the sentinel. With two, slots 1 and 2 are filled
    // and slots 3 and 4 keep it.
    for (int stretches : {0, 2}) {
        set.ListPath.clear();
        for (int r = 0; r < stretches; ++r) {
            sb::ListPath list;
            for (size_t k = 0; k < 4; ++k)
                list.pathsFly[k] = path("fly " + std::to_string(r) + " " + std::to_string(k));
            set.ListPath.push_back(list);
        }
        // The first and last valid lanes, so an index that is off by one shows up.
        for (int id : {0, 3}) {
            SCOPED_TRACE("stretches " + std::to_string(stretches) + ", racer " + std::to_string(id));
            std::array<eng::WaypointPath*, 5> slots;
            slots.fill(untouched);
            eng::Transform* finish = noFinish;
            set.UpdatePath(finish, slots, id);
            auto k = static_cast<size_t>(id);
            EXPECT_EQ(finish, set.targetFinish[k]);
            EXPECT_EQ(slots[0], set.paths[k]);
            for (size_t slot = 1; slot < 5; ++slot) {
                // Slot 0 holds the main path, so slot n belongs to stretch n - 1: with two
                // stretches, slot 2 wants ListPath[1] and slot 3 wants the sentinel.
                eng::WaypointPath* want =
                    slot - 1 < set.ListPath.size() ? set.ListPath[slot - 1].pathsFly[k] : untouched;
                EXPECT_EQ(slots[slot], want) << "slot " << slot;
            }
        }
    }

    // A racer without a lane changes nothing.
    std::array<eng::WaypointPath*, 5> slots;
    slots.fill(untouched);
    eng::Transform* finish = noFinish;
    // Index 4 is one past the last of the four lanes.
    set.UpdatePath(finish, slots, 4);
    EXPECT_EQ(finish, noFinish);
    EXPECT_EQ(slots[0], untouched);
}

TEST(PathSetTest, LevelManagerNamesDirectChildrenByIndexWhenTheSceneStarts) {
    TestEngine t;
    eng::Scene& s = t.LoadScene("S", [](eng::Scene& s) {
        auto& markers = s.CreateObject("Markers");
        markers.AddComponent<sb::LevelManager>();
        s.CreateObject("Point", &markers.transform());
        auto& second = s.CreateObject("Point", &markers.transform());
        s.CreateObject("gate", &markers.transform());
        // A grandchild, which must keep its name because only direct children are numbered.
        s.CreateObject("deep", &second.transform());
    });
    eng::Transform& markers = s.Find("Markers")->transform();
    ASSERT_EQ(markers.childCount(), 3);
    EXPECT_EQ(markers.GetChild(0)->gameObject().name(), "W0.Point");
    EXPECT_EQ(markers.GetChild(1)->gameObject().name(), "W1.Point");
    EXPECT_EQ(markers.GetChild(2)->gameObject().name(), "W2.gate");
    EXPECT_EQ(markers.GetChild(1)->GetChild(0)->gameObject().name(), "deep");
}

TEST(PathSetTest, PoolLevelInstanceLivesWithItsComponent) {
    TestEngine t;
    eng::Scene& s =
        t.LoadScene("S", [](eng::Scene& s) { s.CreateObject("pool").AddComponent<sb::PoolLevel>(); });
    auto* pool = s.FindObjectOfType<sb::PoolLevel>();
    EXPECT_EQ(sb::PoolLevel::Instance, pool);
    // The immediate form destroys the object within the call, so the pointer can be checked
    // without running a frame.
    s.DestroyImmediate(pool->gameObject());
    EXPECT_EQ(sb::PoolLevel::Instance, nullptr);
}

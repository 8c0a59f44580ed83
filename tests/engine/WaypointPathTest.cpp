#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <vector>

#include "engine/path/WaypointPath.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/internal/TransformWatcher.h"
#include "support/TestEngine.h"

using eng::WaypointPath;
using testing_support::TestEngine;

namespace {

struct WaypointPathTest : ::testing::Test {
    TestEngine t{"waypoints"};
    eng::Scene& scene = t.engine->scenes().persistentScene();
    eng::GameObject& root = scene.CreateObject("Path");
    WaypointPath& path = root.AddComponent<WaypointPath>();
    std::vector<eng::Transform*> nodes;

    void Add(float z) {
        nodes.push_back(&scene.CreateObject("W", &root.transform()).transform());
        nodes.back()->setLocalPosition({0, 0, z});
    }
    // What the index must answer: the first waypoint after the first one whose z is above z.
    int Walk(float z) const {
        for (int i = 1; i < path.Count(); ++i)
            if (z < path.Point(i).z) return i;
        return path.Count();
    }
    void ExpectAsWalk(const char* what) {
        for (float z = -3.0f; z <= 33.0f; z += 0.5f)
            EXPECT_EQ(path.FirstAbove(z), Walk(z)) << what << " z " << z;
    }
};

struct Spy : eng::TransformWatcher {
    void TransformMoved(const eng::Transform&) override { ++moves; }
    int moves = 0;
};

}  // namespace

TEST_F(WaypointPathTest, AnswersLikeAWalkFromTheFirstWaypointWhateverTheOrder) {
    EXPECT_EQ(path.FirstAbove(1.0f), 0);
    Add(5);
    EXPECT_EQ(path.FirstAbove(1.0f), 1);
    const std::vector<std::vector<float>> cases = {
        {0, 10, 20, 30},          // along z
        {0, 10, 10, 10, 20},      // waypoints at one z
        {0, 20, 10, 30, 25, 28},  // back and forth: the first one above counts
        {30, 20, 10, 0},          // backwards
        {0, 10, 20, 30},          // along z again, after a list that was not
    };
    for (const auto& zs : cases) {
        for (auto* n : nodes) scene.DestroyImmediate(n->gameObject());
        nodes.clear();
        for (float z : zs) Add(z);
        ExpectAsWalk("list");
    }
}

TEST_F(WaypointPathTest, FollowsWaypointsThatMoveOrJoinAfterAQuestion) {
    for (float z : {0.0f, 10.0f, 20.0f, 30.0f}) Add(z);
    EXPECT_EQ(path.FirstAbove(15.0f), 2);
    nodes[1]->setLocalPosition({0, 0, 25});  // a waypoint
    ExpectAsWalk("waypoint moved");
    root.transform().setLocalPosition({0, 0, 4});  // the whole path
    ExpectAsWalk("path moved");
    Add(12);  // one more at the end
    ExpectAsWalk("waypoint added");
    path.SetWaypoints({nodes[3], nodes[2], nodes[0]});
    ExpectAsWalk("explicit list");
    scene.DestroyImmediate(nodes[2]->gameObject());
    ExpectAsWalk("explicit waypoint destroyed");
}

TEST_F(WaypointPathTest, AWaypointAnotherSystemWatchesIsStillReadRightAndKeepsItsWatcher) {
    for (float z : {0.0f, 10.0f, 20.0f, 30.0f}) Add(z);
    Spy spy;
    EXPECT_EQ(path.FirstAbove(15.0f), 2);
    // Taken over after the index was built: the index stops relying on it.
    nodes[2]->SetWatcher(&spy, eng::Transform::kPathWatcher);
    (void)nodes[2]->changeStamp();
    nodes[2]->setLocalPosition({0, 0, 5});
    ExpectAsWalk("watched by another");
    EXPECT_EQ(nodes[2]->watcher(eng::Transform::kPathWatcher), &spy);
    EXPECT_EQ(spy.moves, 1);
    nodes[2]->SetWatcher(nullptr, eng::Transform::kPathWatcher);
}

#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <string>

#include "engine/app/Log.h"
#include "engine/path/PathFollower.h"
#include "engine/path/WaypointPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/TestEngine.h"

using eng::PathFollower;
using eng::WaypointPath;
using testing_support::TestEngine;

namespace {

constexpr float kDt = 1.0f / 16.0f;
constexpr float kSpeed = 8.0f;  // half a unit per frame
// Segments of 10, 5 (rising 3) and 10 (turning towards +x) units.
const glm::vec3 kWaypoints[] = {{0, 0, 0}, {0, 0, 10}, {0, 3, 14}, {8, 3, 20}};

struct PathFollowerTest : ::testing::Test {
    TestEngine t{"path"};
    WaypointPath* path = nullptr;
    PathFollower* follower = nullptr;
    eng::GameObject* racer = nullptr;

    void SetUp() override {
        auto& s = t.engine->scenes().persistentScene();
        auto& p = s.CreateObject("Path");
        path = &p.AddComponent<WaypointPath>();
        for (const auto& w : kWaypoints) s.CreateObject("W", &p.transform()).transform().setPosition(w);
        racer = &s.CreateObject("Racer");
        racer->transform().setPosition({50, 0, 0});
        follower = &racer->AddComponent<PathFollower>();
        follower->setPath(path);
        follower->ChangeSpeed(kSpeed);
    }
    glm::vec3 Pos() const { return racer->transform().position(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) t.Frame(kDt);
    }
};

void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST_F(PathFollowerTest, StartsByItselfAtTheStartPointAndFollowsTheGround) {
    follower->onStart = true;
    follower->startPoint = 1;
    t.Frame(kDt);  // Start snaps it onto waypoint 1, the tween phase moves it half a unit up the slope
    ExpectNear(Pos(), {0, 0.3f, 10.4f});
    EXPECT_TRUE(follower->IsMoving());
    EXPECT_EQ(follower->currentPoint(), 1);
    Frames(10);  // past waypoint 2
    EXPECT_EQ(follower->currentPoint(), 2);
    EXPECT_FLOAT_EQ(Pos().y, 3.0f);

    // At speed 0 a start only places it on the start waypoint.
    follower->ChangeSpeed(0);
    follower->startPoint = 2;
    follower->StartMove();
    Frames(5);
    EXPECT_EQ(Pos(), kWaypoints[2]);
    EXPECT_EQ(follower->speed(), 0.0f);
}

TEST_F(PathFollowerTest, MoveToPathTravelsStraightToTheStartWaypoint) {
    racer->transform().setPosition({6, 0, 2});  // 10 units from waypoint 1
    follower->startPoint = 1;
    follower->moveToPath = true;
    follower->StartMove();
    EXPECT_EQ(Pos(), glm::vec3(6, 0, 2));  // no snap
    Frames(1);
    ExpectNear(Pos(), {5.7f, 0, 2.4f});
    Frames(9);
    ExpectNear(Pos(), {3, 0, 6});
    EXPECT_EQ(follower->currentPoint(), 1);
    Frames(10);
    ExpectNear(Pos(), kWaypoints[1]);
    Frames(1);
    ExpectNear(Pos(), {0, 0.3f, 10.4f});  // then along the path from there
}

TEST_F(PathFollowerTest, PauseAndResume) {
    follower->StartMove();
    Frames(4);
    ExpectNear(Pos(), {0, 0, 2});
    follower->Pause();
    EXPECT_FALSE(follower->IsMoving());
    Frames(10);
    ExpectNear(Pos(), {0, 0, 2});
    follower->Resume();
    EXPECT_TRUE(follower->IsMoving());
    Frames(4);
    ExpectNear(Pos(), {0, 0, 4});
}

TEST_F(PathFollowerTest, SpeedChangesTakeEffectAtTheNextStep) {
    follower->StartMove();
    Frames(2);
    float z = Pos().z;
    follower->ChangeSpeed(16);
    EXPECT_EQ(follower->speed(), 16.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Pos().z - z, 1.0f);

    eng::LogCapture log;
    follower->ChangeSpeed(-3);
    EXPECT_EQ(follower->speed(), 0.0f);
    EXPECT_TRUE(log.Contains("speed"));
    z = Pos().z;
    Frames(3);
    EXPECT_EQ(Pos().z, z);
}

TEST_F(PathFollowerTest, ReverseTurnsRoundWhereItIsAndRunsBackToTheFirstWaypoint) {
    int ends = 0;
    follower->OnPathEnd = [&] { ++ends; };
    follower->StartMove();
    Frames(24);  // 12 units: 2 up the slope
    ExpectNear(Pos(), {0, 1.2f, 11.6f});
    follower->Reverse();
    follower->Reverse();  // twice: same place, same way
    Frames(1);
    ExpectNear(Pos(), {0, 1.5f, 12.0f});

    follower->Reverse();
    EXPECT_TRUE(follower->reversed());
    EXPECT_EQ(follower->currentPoint(), 2);
    Frames(1);
    ExpectNear(Pos(), {0, 1.2f, 11.6f});
    Frames(5);
    EXPECT_EQ(follower->currentPoint(), 1);
    ExpectNear(Pos(), {0, 0, 9.5f});
    Frames(18);
    EXPECT_EQ(ends, 0);
    Frames(1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Pos(), kWaypoints[0]);
    EXPECT_FALSE(follower->IsMoving());
}

TEST_F(PathFollowerTest, EndEventFiresOnceAtTheLastWaypointAndMayRestart) {
    int ends = 0;
    follower->OnPathEnd = [&] { ++ends; };
    follower->startPoint = 2;
    follower->StartMove();
    Frames(19);
    EXPECT_EQ(ends, 0);
    Frames(1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Pos(), kWaypoints[3]);
    EXPECT_EQ(follower->currentPoint(), 3);
    EXPECT_FALSE(follower->IsMoving());
    Frames(10);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(t.engine->tweens().ActiveCount(), 0);

    // One large step passes several waypoints; the handler starts the next run from the end event.
    follower->OnPathEnd = [&] {
        if (++ends == 2) {
            follower->startPoint = 0;
            follower->StartMove();
        }
    };
    follower->startPoint = 1;
    follower->StartMove();
    t.Frame(2.0f);  // 16 units: to the end (15) and over
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(follower->IsMoving());
    EXPECT_EQ(Pos(), kWaypoints[0]);
    Frames(1);
    ExpectNear(Pos(), {0, 0, 0.5f});
}

TEST_F(PathFollowerTest, TargetPauseStopsFollowerAndTweensAndPlayResumesBoth) {
    auto& tweens = t.engine->tweens();
    follower->StartMove();
    eng::Tweens::Scale(racer->transform(), 2.0f, 1).SetEase(eng::Ease::Linear);
    Frames(4);
    EXPECT_EQ(tweens.PauseTarget(*racer), 2);
    EXPECT_FALSE(follower->IsMoving());
    Frames(8);
    ExpectNear(Pos(), {0, 0, 2});
    EXPECT_FLOAT_EQ(racer->transform().localScale().x, 1.25f);

    EXPECT_EQ(tweens.PlayTarget(*racer), 2);
    EXPECT_TRUE(follower->IsMoving());
    Frames(4);
    ExpectNear(Pos(), {0, 0, 4});
    EXPECT_FLOAT_EQ(racer->transform().localScale().x, 1.5f);

    // Killing the object's tweens ends the movement; Resume has nothing left to resume.
    tweens.KillTarget(*racer);
    follower->Resume();
    EXPECT_FALSE(follower->IsMoving());
    Frames(4);
    ExpectNear(Pos(), {0, 0, 4});
}

TEST_F(PathFollowerTest, FacesTheDirectionOfTravelExceptOnLockedAxes) {
    struct Case {
        bool x, y, z;
        int startPoint;
        glm::vec3 expected;  // euler degrees
    };
    const float climb = glm::degrees(std::atan2(-3.0f, 4.0f));  // nose up the slope
    const float turn = glm::degrees(std::atan2(8.0f, 6.0f));
    const glm::vec3 initial(10, 20, 30);
    const Case cases[] = {
        {false, false, false, 2, {0, turn, 0}},  {false, false, false, 1, {climb, 0, 0}},
        {false, true, false, 1, {climb, 20, 0}}, {true, false, true, 2, {10, turn, 30}},
        {true, true, true, 1, initial},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + std::to_string(c.y) + std::to_string(c.z) + " from " +
                     std::to_string(c.startPoint));
        racer->transform().setEulerAngles(initial);
        follower->lockRotationX = c.x;
        follower->lockRotationY = c.y;
        follower->lockRotationZ = c.z;
        follower->startPoint = c.startPoint;
        follower->StartMove();
        Frames(1);
        float d = std::abs(glm::dot(racer->transform().rotation(), eng::QuatFromEuler(c.expected)));
        EXPECT_GT(d, 1 - 1e-5f) << "euler now " << racer->transform().eulerAngles().x << ", "
                                << racer->transform().eulerAngles().y << ", "
                                << racer->transform().eulerAngles().z;
    }
}

TEST_F(PathFollowerTest, MissingWaypointsAndBadStartPointsAreReported) {
    eng::LogCapture log;
    auto& empty = t.engine->scenes().persistentScene().CreateObject("Empty").AddComponent<WaypointPath>();
    follower->setPath(&empty);
    follower->StartMove();
    EXPECT_FALSE(follower->IsMoving());
    EXPECT_TRUE(log.Contains("no waypoints"));
    Frames(2);
    EXPECT_EQ(Pos(), glm::vec3(50, 0, 0));

    log.Clear();
    follower->setPath(path);
    follower->startPoint = 7;
    follower->StartMove();
    EXPECT_TRUE(log.Contains("startPoint 7"));
    EXPECT_EQ(Pos(), kWaypoints[3]);

    // Explicit waypoints replace the children, in the given order.
    path->SetWaypoints({path->transform().GetChild(3), path->transform().GetChild(0)});
    EXPECT_EQ(path->Count(), 2);
    EXPECT_EQ(path->Point(0), kWaypoints[3]);
}

// A dynamic body on the follower is held on the path between its steps, at any frame rate (several
// physics steps in one frame included): at rest, gravity's speed does not pile up while it is carried.
TEST_F(PathFollowerTest, ABodyOnTheFollowerIsHeldOnThePath) {
    auto& body = racer->AddComponent<eng::RigidBody>();
    racer->AddComponent<eng::BoxCollider>(glm::vec3(1.0f));
    follower->onStart = true;
    t.Frame(kDt);  // it falls a little before the follower starts
    for (int i = 0; i < 12; ++i) {
        t.Frame(kDt);
        EXPECT_EQ(body.velocity(), glm::vec3(0.0f)) << "frame " << i;
    }
    EXPECT_EQ(Pos().y, 0.0f);
    EXPECT_GT(Pos().z, 4.0f);
}

// The follower remembers how it last turned the object and which body it holds: a turn made by something
// else along the same segment, or a body added while it moves, must still be seen at its next step.
TEST_F(PathFollowerTest, ATurnOrABodyAddedWhileMovingIsSeenAtTheNextStep) {
    follower->onStart = true;
    Frames(2);
    racer->transform().setEulerAngles({0, 90, 0});
    Frames(1);
    EXPECT_GT(std::abs(glm::dot(racer->transform().rotation(), glm::quat(1, 0, 0, 0))), 1 - 1e-5f);

    auto& body = racer->AddComponent<eng::RigidBody>();
    racer->AddComponent<eng::BoxCollider>(glm::vec3(1.0f));
    t.Frame(kDt);  // the first physics step comes before the follower has held it
    for (int i = 0; i < 6; ++i) {
        t.Frame(kDt);
        EXPECT_EQ(body.velocity(), glm::vec3(0.0f)) << "frame " << i;
    }
    EXPECT_EQ(Pos().y, 0.0f);
}

#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "game/core/Const.h"
#include "game/player/Vehicle.h"
#include "support/CaseName.h"
#include "tests/game/bots/BotWorld.h"

namespace {

using testing_support::CaseName;
using testing_support::ParamName;

// The bot stands at z = 200; one marker at the given z ahead (or level with it).
struct MarkerCase {
    int markerIndex;  // marker z = 10 × index
    float botZ;
    bool chosen;
};

// Names the case in test names and messages.
void PrintTo(const MarkerCase& c, std::ostream* os) {
    *os << CaseName("marker", c.markerIndex, "botZ", c.botZ);
}

class BotMarkerTest : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(BotMarkerTest, OnlyAMarkerStrictlyAheadAndNearerThan100IsTaken) {
    const MarkerCase c = GetParam();
    BotWorld w({c.markerIndex});
    w.StandAt(c.botZ);
    w.test.Frame();
    eng::GameObject* m = w.bot->NextPointPos();
    EXPECT_EQ(m != nullptr, c.chosen);

    // Rejoining without a marker does nothing: the bot stays where it is.
    w.bot->MoveToNextPoint();
    w.Run(1.0f);
    if (!c.chosen) {
        EXPECT_FLOAT_EQ(w.Z(), c.botZ);
    }
}

// Distances along the lane: the markers stand 8 to the side, on the player's lane.
INSTANTIATE_TEST_SUITE_P(Distances, BotMarkerTest,
                         ::testing::Values(MarkerCase{30, 200.5f, true},    // ~99.8
                                           MarkerCase{29, 200.0f, true},    // 90
                                           MarkerCase{30, 200.0f, false},   // exactly 100
                                           MarkerCase{32, 200.0f, false},   // 120: in the sphere, too far
                                           MarkerCase{20, 200.0f, false},   // level with the bot
                                           MarkerCase{19, 200.0f, false}),  // behind
                         ParamName());

TEST(BotCoreTest, OfTwoMarkersTheNearerAheadWins) {
    BotWorld w({25, 22, 21, 18});
    w.StandAt(200.0f);
    w.test.Frame();
    ASSERT_NE(w.bot->NextPointPos(), nullptr);
    EXPECT_EQ(w.bot->NextPointPos()->name(), "W21.Point");
    EXPECT_EQ(w.bot->NextPointIndex(*w.bot->NextPointPos()), 21);
}

// The bot moves straight to the marker's waypoint on its own lane (not to the marker, which stands on the
// player's lane), at its vehicle's speed, and the follower starts again from that waypoint.
TEST(BotCoreTest, RejoiningGoesToTheMarkersWaypointOnTheBotsLaneAndRestartsThere) {
    BotWorld w;
    w.StandAt(203.0f);
    w.bot->idPath = 2;  // the runner does 15 on dirt
    w.bot->MoveToNextPoint();
    EXPECT_FLOAT_EQ(w.Speed(), 15.0f);
    w.Run(7.0f / 15.0f - 0.05f);
    EXPECT_LT(w.Z(), 210.0f) << "7 units at 15 per second";
    EXPECT_FLOAT_EQ(w.bot->transform().position().x, BotWorld::kLaneX);
    w.Run(0.1f);
    EXPECT_FALSE(w.bot->TweenMoveTo.IsActive());
    EXPECT_TRUE(w.bot->sm->IsMoving());
    EXPECT_EQ(w.bot->sm->currentPoint(), 21);
    w.Run(1.0f);
    EXPECT_GT(w.Z(), 220.0f);
    EXPECT_FLOAT_EQ(w.bot->transform().position().x, BotWorld::kLaneX);
}

TEST(BotCoreTest, ARejoinEndingAtSpeedZeroLeavesTheBotStandingOnThePath) {
    BotWorld w;
    w.StandAt(203.0f);
    w.bot->idPath = 2;
    w.bot->MoveToNextPoint();
    w.bot->setSpeed->SetSpeedBotNow(0);  // something stops the bot during the move
    w.Run(1.0f);
    EXPECT_EQ(w.bot->sm->currentPoint(), 21);
    EXPECT_FLOAT_EQ(w.Speed(), 0.0f);
    const float z = w.Z();
    w.Run(1.0f);
    EXPECT_FLOAT_EQ(w.Z(), z);
}

TEST(BotCoreTest, ARejoinAtSpeedZeroMarksTheBotBlockedSoTheRunnerBringsItBack) {
    BotWorld w;
    w.StandAt(203.0f);
    ASSERT_TRUE(w.Become(4));  // the canoe does 0 on dirt
    w.bot->idPath = 2;
    w.bot->checkCar = false;
    w.bot->MoveToNextPoint();
    EXPECT_TRUE(w.bot->checkCar);
    ASSERT_TRUE(w.Become(0));
    w.Run(1.5f);
    EXPECT_GT(w.Z(), 206.0f) << "the runner rejoined 0.81 s after its change";
    EXPECT_FALSE(w.bot->checkCar);
}

// The watchdog may put a bot back past the finish line (past a place where it keeps sinking); it has
// crossed the line and finishes there, else it would never enter the finish zone.
TEST(BotCoreTest, APutBackPastTheFinishLineFinishesTheBot) {
    for (int index : {50, 100}) {
        BotWorld w;
        w.StartRace();
        w.Run(0.5f);
        w.bot->PutBack(index, 0);
        EXPECT_EQ(w.bot->IsPauseGame, index == 100) << "put back at waypoint " << index;
        EXPECT_EQ(sb::Pref::GetCountWin(), index == 100 ? 1 : 0);
    }
}

// The helicopter's cruise flies to the finish's z at a steady 20 a second wherever it takes off: a speed
// that grew with the distance from the track's start let bots that took it late on a long track outfly the
// player's helicopter.
TEST(BotCoreTest, TheTakeOffCruisesToTheFinishAtTheSameSpeedFromAnywhere) {
    for (float from : {100.0f, 800.0f}) {
        BotWorld w;
        w.StandAt(from);
        ASSERT_TRUE(w.Become(2));
        w.Run(1.2f);  // the first leg: 9 up and 9 on in 1 s
        const float z = w.Z();
        w.Run(2.0f);
        EXPECT_NEAR(w.Z() - z, 40.0f, 1.5f) << "taken at z " << from;
        w.Run((BotWorld::kFinishZ - from) / 20.0f);
        EXPECT_NEAR(w.Z(), BotWorld::kFinishZ, 0.5f) << "taken at z " << from << ": stops over the finish";
    }
}

TEST(BotCoreTest, ThePoolIsTheStartScreensVehiclesWithoutAnyHelicopter) {
    BotWorld w;
    w.screens->ListVehicle = {2, 0, 1, 2};
    w.bot->SetList();
    EXPECT_EQ(w.bot->ListVehicle, (std::vector<int>{0, 1}));
}

TEST(BotCoreTest, SceneStartRunsBrieflyThenStandsUntilTheRaceStarts) {
    BotWorld w;  // 0.2 s after the scene started
    const float z = w.Z();
    EXPECT_NEAR(z, 2.0f, 0.4f) << "ran at 20 for 0.1 s";
    w.Run(1.0f);
    EXPECT_FLOAT_EQ(w.Z(), z);
    EXPECT_NE(w.bot->TargetFinish, nullptr);
    EXPECT_FLOAT_EQ(w.bot->TargetFinish->position().x, BotWorld::kLaneX);
    w.bot->Continute();
    EXPECT_TRUE(w.bot->IsStartGame);
    EXPECT_FLOAT_EQ(w.Speed(), 20.0f);
    w.Run(1.0f);
    EXPECT_NEAR(w.Z(), z + 20.0f, 0.5f);
}

TEST(BotCoreTest, RotationLocksChangeTheAxisAndKeepTheDirection) {
    BotWorld w;
    w.StartRace();
    w.Run(0.5f);
    w.bot->LockRotationX();
    EXPECT_TRUE(w.bot->sm->lockRotationX);
    EXPECT_FALSE(w.bot->sm->lockRotationY);
    EXPECT_FALSE(w.bot->sm->reversed());
    w.bot->LockRotationY();
    EXPECT_TRUE(w.bot->sm->lockRotationY);
    EXPECT_FALSE(w.bot->sm->lockRotationX);
    const float z = w.Z();
    w.Run(0.5f);
    EXPECT_GT(w.Z(), z + 5.0f) << "still forwards";
}

TEST(BotCoreTest, TheLakePointLivesWhileTheBotIsInTheLakeZone) {
    BotWorld w;
    eng::GameObject& lake = w.Zone("Lake", sb::Const::Lake, 60.0f, 20.0f);
    lake.transform().setPosition({BotWorld::kLaneX, -1.5f, 60.0f});
    w.StartRace();
    ASSERT_TRUE(w.RunUntil([&] { return w.bot->PosCano != glm::vec3(0.0f); }, 4.0f));
    EXPECT_FLOAT_EQ(w.bot->PosCano.z, 60.0f);
    ASSERT_TRUE(w.RunUntil([&] { return w.bot->PosCano == glm::vec3(0.0f); }, 2.0f)) << "cleared on leaving";
}

TEST(BotCoreTest, AWallZoneMattersOnlyToTheHelicopter) {
    BotWorld w;
    w.Zone("wall s0 lane1 up", sb::Const::wall, 40.0f, 20.0f);
    w.StartRace();
    w.Run(3.0f);
    EXPECT_FALSE(w.bot->ColliderWall) << "the runner ignores walls";
    EXPECT_GT(w.Z(), 55.0f);
}

// The hop climbs straight up to the wall object's height at the climb speed, however far ahead the wall's
// block stands (a long wall section), and then flies on to the finish's z.
TEST(BotCoreTest, TheWallHopClimbsToTheWallThenFliesToTheFinish) {
    BotWorld w;
    w.StandAt(900.0f);
    ASSERT_TRUE(w.Become(2));
    w.Run(1.2f);  // after the take-off's first leg, 9 up
    w.bot->idPath = 10;
    eng::GameObject& wall = w.Zone("wall up", sb::Const::wall, 895.0f, 40.0f);
    wall.transform().setPosition({BotWorld::kLaneX, 20.0f, 990.0f});
    wall.GetComponent<eng::BoxCollider>()->setSize({6.0f, 60.0f, 240.0f});
    ASSERT_TRUE(w.RunUntil([&] { return w.bot->ColliderWall; }, 1.0f));
    w.Run(0.15f);
    const float z = w.Z();
    // 11 up at 10 a second; a climb timed by the distance to the block, 80 ahead, would take 8 s.
    ASSERT_TRUE(w.RunUntil([&] { return w.bot->transform().position().y > 19.9f; }, 1.5f)) << "climbed";
    EXPECT_NEAR(w.Z(), z, 0.01f) << "straight up";
    ASSERT_TRUE(w.RunUntil([&] { return w.Z() > 999.0f; }, 10.0f)) << "reached the finish's z";
}

TEST(BotCoreTest, AWallHopWithoutAHelicopterSpeedStillEnds) {
    BotWorld w;
    w.StandAt(950.0f);
    ASSERT_TRUE(w.Become(2));
    w.Run(1.2f);
    sb::InforPlayer::Instance->MyInforPlayer.helicopter.helicopterInfors[13].speed = 0;
    w.bot->idPath = 13;
    eng::GameObject& wall = w.Zone("wall up", sb::Const::wall, 940.0f, 40.0f);
    wall.transform().setPosition({BotWorld::kLaneX, 20.0f, 970.0f});
    wall.GetComponent<eng::BoxCollider>()->setSize({6.0f, 60.0f, 80.0f});
    ASSERT_TRUE(w.RunUntil([&] { return w.bot->ColliderWall; }, 1.0f));
    EXPECT_TRUE(w.RunUntil([&] { return w.Z() > 999.0f; }, 30.0f)) << "a finite second leg";
}

TEST(BotCoreTest, TheChangeAnimationLastsAsLongForEveryModel) {
    BotWorld w;
    w.StandAt(100.0f);
    for (int v = 1; v <= 10; ++v) {
        const int next = v % 10;
        w.bot->Proccess(next);
        int frames = 0;
        while (w.bot->checkConvert && frames < 120) {
            w.test.Frame();
            ++frames;
        }
        // The transformation clip lasts 0.6 s and plays 1.3 times faster.
        EXPECT_NEAR(frames / 60.0f, 0.6f / 1.3f, 0.05f) << "into vehicle " << next;
        EXPECT_EQ(w.bot->idVehicle, next);
        EXPECT_TRUE(w.bot->vehicles[static_cast<size_t>(next)]->gameObject().activeSelf());
    }
}

}  // namespace

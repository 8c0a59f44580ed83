#include <gtest/gtest.h>

#include <set>

#include "engine/physics/RigidBody.h"
#include "game/core/Const.h"
#include "game/vehicles/MoveCano.h"
#include "game/vehicles/MoveParaliding.h"
#include "support/CaseName.h"
#include "tests/game/bots/BotWorld.h"

namespace {

using testing_support::CaseName;
using testing_support::ParamName;

// ---- the draw --------------------------------------------------------------------------------------------

struct DrawCase {
    std::vector<int> pool;
    int current;
    std::set<int> expected;  // every result seen over many draws; {-1}: no vehicle to change to
};

// Names the case in test names and messages.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << CaseName("pool", c.pool, "current", c.current); }

class BotDrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(BotDrawTest, TheDrawYieldsEveryOtherVehicleOfThePoolAndNeverTheCurrentOne) {
    const DrawCase c = GetParam();
    BotWorld w;
    w.bot->idVehicle = c.current;
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) seen.insert(w.bot->RandomVehicle(c.pool));
    EXPECT_EQ(seen, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Pools, BotDrawTest,
                         ::testing::Values(DrawCase{{0, 1}, 0, {1}}, DrawCase{{0, 1}, 1, {0}},
                                           DrawCase{{0, 1, 4}, 0, {1, 4}}, DrawCase{{0, 1, 4}, 4, {0, 1}},
                                           DrawCase{{0}, 0, {-1}}, DrawCase{{}, 0, {-1}},
                                           DrawCase{{1, 1}, 1, {-1}}),
                         ParamName());

TEST(BotChoiceTest, APoolWithNothingElseKeepsTheVehicleUntilTheNextChoice) {
    BotWorld w;
    w.StandAt(100.0f);
    w.bot->ListVehicle = {0};
    w.bot->ProccessBot(2);  // returns: the draw does not loop
    w.Run(6.0f);
    EXPECT_FALSE(w.bot->checkConvert);
    EXPECT_EQ(w.bot->idVehicle, 0);

    w.bot->ListVehicle = {0, 1};
    w.bot->ProccessBot(2);
    ASSERT_TRUE(w.RunUntil([&] { return w.bot->checkConvert; }, 5.1f));
    EXPECT_EQ(w.bot->Delta, 1);
}

// ---- forced helicopter and the delay
// ------------------------------------------------------------------------

class BotForcedHelicopterTest : public ::testing::TestWithParam<int> {};

TEST_P(BotForcedHelicopterTest, ChasmsAndWallsForceTheHelicopterAfterThreeToFiveSeconds) {
    BotWorld w;
    w.StandAt(100.0f);
    w.bot->ListVehicle = {0, 1};
    w.bot->ProccessBot(GetParam());
    w.Run(2.95f);
    EXPECT_FALSE(w.bot->checkConvert) << "not before 3 s";
    ASSERT_TRUE(w.RunUntil([&] { return w.bot->checkConvert; }, 2.1f)) << "by 5 s";
    EXPECT_EQ(w.bot->Delta, 2);
    ASSERT_TRUE(w.RunUntil([&] { return !w.bot->checkConvert; }, 1.0f));
    EXPECT_EQ(w.bot->idVehicle, 2);
    EXPECT_TRUE(w.bot->checkFly);
    EXPECT_TRUE(w.bot->checkColliderLine);
    EXPECT_TRUE(w.bot->body->isKinematic());
    w.Run(1.05f);
    EXPECT_NEAR(w.bot->transform().position().y, 9.0f, 0.5f) << "the take-off climbs 9";
}

INSTANTIATE_TEST_SUITE_P(Sections, BotForcedHelicopterTest, ::testing::Values(5, 10),
                         [](const auto& i) { return CaseName("topography", i.param); });

TEST(BotChoiceTest, TheHelicopterForcedAgainTakesOneFrameThenUnderASecondAndFliesOn) {
    BotWorld w;
    w.StandAt(100.0f);
    ASSERT_TRUE(w.Become(2));
    w.Run(1.5f);
    w.bot->ProccessBot(5);
    w.Run(0.3f);
    EXPECT_FALSE(w.bot->checkConvert) << "one frame, then at least 0.3 s";
    ASSERT_TRUE(w.RunUntil([&] { return w.bot->checkConvert; }, 0.32f)) << "at most 0.6 s";
    ASSERT_TRUE(w.RunUntil([&] { return !w.bot->checkConvert; }, 1.0f));
    EXPECT_EQ(w.bot->idVehicle, 2);
    EXPECT_EQ(w.bot->oldVehicle, 2);
    // Taken again over the next chasm or wall, the helicopter takes off from where it is and flies on: a
    // glide down there would end in the chasm or under the wall.
    EXPECT_FALSE(w.bot->TweenMove.IsPlaying());
    EXPECT_TRUE(w.bot->checkFly);
    EXPECT_TRUE(w.bot->checkColliderLine);
    const glm::vec3 p = w.bot->transform().position();
    w.Run(1.0f);
    EXPECT_GT(w.bot->transform().position().y, p.y + 8.0f) << "a new take-off climbs 9";
    EXPECT_GT(w.Z(), p.z + 8.0f);
}

struct LandingCase {
    const char* name;
    bool water;  // a lake's surface with its lake point under the glide down, else the road
};

// Names the case in test names and messages.
void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.name; }

class BotBoatLandingTest : public ::testing::TestWithParam<LandingCase> {};

// A boat drawn in the helicopter glides down like any other vehicle and must come down on what is under it:
// on the water it crosses to the lake point; on the road, where it cannot move, it stands and draws again.
TEST_P(BotBoatLandingTest, ABoatLeavingTheHelicopterComesDownOnTheTrack) {
    const LandingCase c = GetParam();
    BotWorld w;
    w.StandAt(100.0f);
    w.bot->ListVehicle = {4, 1};
    if (c.water) {
        eng::GameObject& water = w.scene().CreateObject("P03 lake s1 water");
        water.setTag(sb::Const::line);
        water.setLayer(sb::TrackLayers::Ground);
        water.transform().setPosition({0.0f, -2.5f, 200.0f});
        water.AddComponent<eng::BoxCollider>(glm::vec3(60.0f, 6.0f, 200.0f), glm::vec3(0.0f), false);
        w.bot->PosCano = {BotWorld::kLaneX, 0.5f, 280.0f};
    }
    ASSERT_TRUE(w.Become(2));
    w.Run(1.5f);
    ASSERT_TRUE(w.Become(4));
    const float surface = c.water ? 0.5f : 0.0f;
    ASSERT_TRUE(w.RunUntil([&] { return !w.bot->TweenMove.IsPlaying(); }, 2.0f)) << "landed";
    EXPECT_NEAR(w.bot->transform().position().y, surface, 0.6f);
    if (c.water) {
        EXPECT_TRUE(w.bot->checkCano);
        EXPECT_EQ(w.bot->idPath, 3);
        const float z = w.Z();
        w.Run(1.0f);
        EXPECT_GT(w.Z(), z + 3.0f) << "crossing";
        EXPECT_NEAR(w.bot->transform().position().y, surface, 0.6f);
    } else {
        EXPECT_TRUE(w.bot->checkCar);
        ASSERT_TRUE(w.RunUntil([&] { return w.bot->checkConvert; }, 5.1f)) << "draws again";
        EXPECT_EQ(w.bot->Delta, 1);
        EXPECT_GT(w.bot->transform().position().y, -0.6f);
    }
}

// Over the water with its lake point near, the boat drawn in the helicopter crosses at once and its crossing
// ends before the glide down would have: the glide down ends with it, or it puts the bot 90 under where it
// began once the crossing is over.
TEST(BotChoiceTest, ABoatDrawnInTheHelicopterStaysWhereItsCrossingEnds) {
    BotWorld w;
    w.StandAt(100.0f);
    w.bot->ListVehicle = {4, 1};
    eng::GameObject& water = w.scene().CreateObject("P03 lake s1 water");
    water.setTag(sb::Const::line);
    water.setLayer(sb::TrackLayers::Ground);
    water.transform().setPosition({0.0f, -2.5f, 200.0f});
    water.AddComponent<eng::BoxCollider>(glm::vec3(60.0f, 6.0f, 200.0f), glm::vec3(0.0f), false);
    ASSERT_TRUE(w.Become(2));
    w.Run(1.5f);
    w.bot->idPath = 3;
    w.bot->PosCano = {BotWorld::kLaneX, 0.5f, w.Z() + 30.0f};
    const float lakePoint = w.bot->PosCano.z;
    ASSERT_TRUE(w.Become(4));
    ASSERT_TRUE(w.bot->checkCano);
    EXPECT_FALSE(w.bot->TweenMove.IsPlaying()) << "the crossing carries it down to the water";
    w.Run(4.2f);  // the glide down would have ended by now; the next change not begun
    EXPECT_NEAR(w.Z(), lakePoint, 0.5f);
    EXPECT_NEAR(w.bot->transform().position().y, 0.5f, 0.6f);
}

// The paraglider drawn in the helicopter glides off on its own mover as well as gliding down; landing ends
// both, or the mover's glide, 76 down over 250, carries the bot on under the ground.
TEST(BotChoiceTest, AParagliderLeavingTheHelicopterStopsGlidingWhereItLands) {
    BotWorld w;
    w.StandAt(100.0f);
    w.bot->ListVehicle = {3, 1};
    ASSERT_TRUE(w.Become(2));
    w.Run(1.5f);
    ASSERT_TRUE(w.Become(3));
    ASSERT_TRUE(w.RunUntil([&] { return !w.bot->TweenMove.IsPlaying(); }, 2.0f)) << "landed";
    w.Run(1.0f);
    EXPECT_FALSE(w.bot->MoveParaliding->tw.IsPlaying());
    EXPECT_GT(w.bot->transform().position().y, -1.0f);
}

// The glide down goes 90 forward, past short sections whose zones it flies over (a swamp, a ramp, onto the
// lake after it): landing, the bot goes on with the section it came down on. With the swamp's topography
// kept, the armoured car would stand there for good, with nothing left to make it choose again.
TEST(BotChoiceTest, LeavingTheHelicopterItGoesOnWithTheSectionItLandsOn) {
    BotWorld w;
    w.StandAt(100.0f);
    w.bot->ListVehicle = {5, 1};
    ASSERT_TRUE(w.Become(2));
    w.Run(1.5f);
    w.bot->idPath = 13;  // the swamp's zone, met by the helicopter before it
    ASSERT_TRUE(w.Become(5));
    ASSERT_TRUE(w.RunUntil([&] { return !w.bot->TweenMove.IsPlaying(); }, 2.0f)) << "landed";
    EXPECT_EQ(w.bot->idPath, 2) << "the dirt it came down on";
    const float z = w.Z();
    w.Run(2.0f);
    EXPECT_GT(w.Z(), z + 10.0f) << "on its path at the armoured car's speed";
}

INSTANTIATE_TEST_SUITE_P(Under, BotBoatLandingTest,
                         ::testing::Values(LandingCase{"Road", false}, LandingCase{"Water", true}),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- the progress check
// -------------------------------------------------------------------------------------

struct ProgressCase {
    float advance;
    bool chooseAgain;
    int topography = 0;  // the runner does 20 on the road, 3 wading a sea
};

// Names the case in test names and messages.
void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << CaseName("advance", c.advance, "again", c.chooseAgain, "on", c.topography);
}

class BotProgressTest : public ::testing::TestWithParam<ProgressCase> {};

// 1 s after the change starts the bot's z is taken; 3 s later it must have grown by 15, or by half of what
// its speed covers in 3 s where that is less (the runner wading a sea at 3: 4.5).
TEST_P(BotProgressTest, FifteenUnitsInThreeSecondsPassTheCheck) {
    const ProgressCase c = GetParam();
    BotWorld w;
    w.StandAt(100.0f);
    w.bot->idPath = c.topography;
    w.bot->ListVehicle = {0, 1};
    w.bot->StartRoutine(w.bot->CheckMove(2));
    w.Run(2.0f);
    w.bot->transform().setPosition({BotWorld::kLaneX, 0.0f, 100.0f + c.advance});
    w.Run(2.1f);
    // A failed check starts a new choice: a change begins 3 to 5 s later.
    EXPECT_EQ(w.RunUntil([&] { return w.bot->checkConvert; }, 5.1f), c.chooseAgain);
}

INSTANTIATE_TEST_SUITE_P(Advances, BotProgressTest,
                         ::testing::Values(ProgressCase{15.0f, false}, ProgressCase{14.9f, true},
                                           ProgressCase{0.0f, true}, ProgressCase{4.5f, false, 12},
                                           ProgressCase{4.4f, true, 12}),
                         ParamName());

// A bot that has stalled (the drilling machine on a sea) draws again from the vehicles that move there: the
// car, which stands on a sea too, is left out while the runner is left.
TEST(BotChoiceTest, AfterAStallTheRedrawLeavesOutVehiclesThatStandHere) {
    for (int trial = 0; trial < 6; ++trial) {
        BotWorld w;
        w.StandAt(100.0f);
        ASSERT_TRUE(w.Become(9));
        w.bot->idPath = 12;
        w.bot->ListVehicle = {9, 1, 0};
        w.bot->StartRoutine(w.bot->CheckMove(12));
        ASSERT_TRUE(w.RunUntil([&] { return w.bot->checkConvert; }, 9.2f)) << "the stall was noticed";
        EXPECT_EQ(w.bot->Delta, 0) << "trial " << trial;
    }
}

struct KeepCase {
    int vehicle;
    int topography;
    std::vector<int> pool;
    bool changes;
};

// Names the case in test names and messages.
void PrintTo(const KeepCase& c, std::ostream* os) {
    *os << CaseName("vehicle", c.vehicle, "on", c.topography, "pool", c.pool);
}

class BotKeepTest : public ::testing::TestWithParam<KeepCase> {};

// A section's choice keeps a runner or wheeled vehicle that moves where every other vehicle of the pool
// would stand (the runner wading a sea beside the drilling machine); a boat still leaves the water.
TEST_P(BotKeepTest, AVehicleThatAloneMovesHereIsKept) {
    const KeepCase c = GetParam();
    BotWorld w;
    w.StandAt(100.0f);
    ASSERT_TRUE(w.Become(c.vehicle));
    w.bot->ListVehicle = c.pool;
    w.bot->idPath = c.topography;
    w.bot->ProccessBot(c.topography);
    EXPECT_EQ(w.RunUntil([&] { return w.bot->checkConvert; }, 5.2f), c.changes);
}

INSTANTIATE_TEST_SUITE_P(Pools, BotKeepTest,
                         ::testing::Values(KeepCase{0, 12, {0, 9}, false},    // only the runner wades
                                           KeepCase{0, 12, {0, 9, 8}, true},  // the kayak is faster
                                           KeepCase{6, 9, {6, 1, 5}, false},  // the bike on a trail
                                           KeepCase{8, 12, {8, 1}, true}),    // a boat leaves the water
                         ParamName());

struct CheckCase {
    int from;
    int into;
    int topography;
    bool checked;
};

// Names the case in test names and messages.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << CaseName(c.from, "into", c.into, "on", c.topography);
}

class BotCheckStartTest : public ::testing::TestWithParam<CheckCase> {};

// A change that leaves the bot standing is checked, except a change into the helicopter and a runner
// climbing a cliff.
TEST_P(BotCheckStartTest, AChangeThatLeavesTheBotStandingIsCheckedUnlessItFliesOrClimbs) {
    const CheckCase c = GetParam();
    BotWorld w;
    w.StandAt(300.0f);
    ASSERT_TRUE(w.Become(c.from));
    w.bot->ListVehicle = {0, 1, 4};
    w.bot->idPath = c.topography;
    w.bot->setSpeed->SetSpeedBotNow(0);
    w.bot->ProccessMove(c.into, c.topography);
    ASSERT_TRUE(w.RunUntil([&] { return !w.bot->checkConvert; }, 1.0f));
    const float z = w.Z();
    const bool again = w.RunUntil([&] { return w.bot->checkConvert; }, 9.2f);
    EXPECT_EQ(again, c.checked);
    if (c.into == 0 && !c.checked) {
        EXPECT_FLOAT_EQ(w.Z(), z) << "the runner stood (its follower paused)";
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, BotCheckStartTest,
                         ::testing::Values(CheckCase{1, 0, 6, false},  // the runner climbs
                                           CheckCase{0, 2, 2, false},  // the helicopter
                                           CheckCase{0, 4, 6, true},   // a canoe at a cliff
                                           CheckCase{0, 1, 6, true},   // a car at a cliff
                                           CheckCase{0, 4, 2, true}),  // a canoe on dirt
                         ParamName());

struct StepCase {
    int vehicle;
    int topography;
    bool blockedBefore;  // checkCar when the change completes
    bool stands;         // checkCar after the step, the follower paused (or, for the bike, at speed 0)
    int speed;           // follower speed after the step; -1: the vehicle's speed on the section
    bool rejoins;        // puts itself back on the path and moves on
};

// Names the case in test names and messages.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << CaseName("vehicle", c.vehicle, "on", c.topography, "blocked", c.blockedBefore);
}

class BotChangeStepTest : public ::testing::TestWithParam<StepCase> {};

// The step of a wheeled vehicle or a boat right after its change: where it stands, whether it keeps the
// speed it had, and the bike's way round a block.
TEST_P(BotChangeStepTest, EachVehicleStandsTakesItsSpeedOrRejoinsByItsRow) {
    const StepCase c = GetParam();
    BotWorld w;
    w.StartRace();
    w.Run(0.5f);
    w.bot->idPath = c.topography;
    w.bot->checkCar = c.blockedBefore;
    if (c.blockedBefore) w.bot->PauseBot();  // blocked: standing at its paused follower
    w.bot->setSpeed->SetSpeedBotNow(5);
    ASSERT_TRUE(w.Become(c.vehicle));
    w.Run(1.2f);
    const float speed =
        c.speed >= 0 ? static_cast<float>(c.speed) : static_cast<float>(w.bot->GetSpeedVeheicle());
    EXPECT_FLOAT_EQ(w.Speed(), speed);
    if (c.rejoins) {
        const float z = w.Z();
        w.Run(1.5f);
        EXPECT_GT(w.Z(), z + 5.0f) << "back on the path, moving";
        return;
    }
    EXPECT_EQ(w.bot->checkCar, c.stands);
    const float z = w.Z();
    w.Run(0.5f);
    if (c.stands) {
        EXPECT_NEAR(w.Z(), z, 0.01f);
    } else if (speed > 0.0f) {
        EXPECT_GT(w.Z(), z + 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BotChangeStepTest,
                         ::testing::Values(StepCase{1, 1, false, true, 5, false},  // the car keeps its speed
                                           StepCase{9, 9, false, true, 5, false},  // so does the drill
                                           StepCase{5, 9, false, true, 0, false},  // the armoured car stops
                                           StepCase{7, 2, false, false, -1, false},  // snow vehicle on dirt
                                           StepCase{6, 8, false, true, 0, false},    // bike on stones
                                           StepCase{6, 10, false, true, 0, false},   // bike, a second later
                                           StepCase{6, 4, true, false, -1, true},    // bike round a block
                                           StepCase{4, 8, false, true, 0, false},    // canoe on stones
                                           StepCase{8, 2, false, false, 0, false},   // kayak on dirt
                                           StepCase{3, 1, true, false, -1, true},    // paraglider, blocked
                                           StepCase{7, 13, true, false, -1, true}),  // snow vehicle, blocked
                         ParamName());

// ---- lakes
// --------------------------------------------------------------------------------------------------

struct LakeCase {
    int vehicle;
    int topography;
    bool lakePoint;
    bool crosses;
};

// Names the case in test names and messages.
void PrintTo(const LakeCase& c, std::ostream* os) {
    *os << CaseName("vehicle", c.vehicle, "on", c.topography, "lakePoint", c.lakePoint);
}

class BotLakeTest : public ::testing::TestWithParam<LakeCase> {};

TEST_P(BotLakeTest, ACanoeOrKayakCrossesOnlyOnALakeWithALakePoint) {
    const LakeCase c = GetParam();
    BotWorld w;
    w.StandAt(300.0f);
    w.bot->idPath = c.topography;
    if (c.lakePoint) w.bot->PosCano = glm::vec3(BotWorld::kLaneX, 0.0f, 360.0f);
    w.bot->ProccessMove(c.vehicle, c.topography);
    ASSERT_TRUE(w.RunUntil([&] { return !w.bot->checkConvert; }, 1.0f));
    EXPECT_EQ(w.bot->checkCano, c.crosses);
    EXPECT_FLOAT_EQ(w.Speed(), 0.0f) << "the follower stands; the lake mover carries the bot";
    w.Run(3.5f);
    if (c.crosses) {
        EXPECT_NEAR(w.Z(), 360.0f, 0.01f) << "crossed along z to the lake point";
        EXPECT_FLOAT_EQ(w.bot->transform().position().x, BotWorld::kLaneX);
    } else {
        EXPECT_NEAR(w.Z(), 300.0f, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Waters, BotLakeTest,
                         ::testing::Values(LakeCase{4, 3, true, true}, LakeCase{4, 12, true, true},
                                           LakeCase{8, 12, true, true}, LakeCase{4, 3, false, false},
                                           LakeCase{4, 2, true, false}),
                         ParamName());

TEST(BotChoiceTest, AFinishedCrossingChoosesAgainAndRejoinsEvenAfterARock) {
    BotWorld w;
    w.StandAt(300.0f);
    w.bot->ListVehicle = {0, 1, 4};
    w.bot->idPath = 3;
    w.bot->isRock = true;  // the runner met a rock on this lake before
    w.bot->PosCano = glm::vec3(BotWorld::kLaneX, 0.0f, 330.0f);
    ASSERT_TRUE(w.Become(4));
    ASSERT_TRUE(w.bot->checkCano);
    // The crossing takes 1 s; its end starts a choice; the change after it rejoins the path.
    ASSERT_TRUE(w.RunUntil([&] { return w.bot->idVehicle != 4; }, 7.5f));
    w.Run(1.5f);
    EXPECT_FALSE(w.bot->checkCano);
    EXPECT_GT(w.Z(), 331.0f) << "back on the path";
}

TEST(BotChoiceTest, ACrossingHeldAtARockWaitsForTheDrillingMachine) {
    BotWorld w;
    w.StandAt(300.0f);
    w.bot->idPath = 3;
    w.bot->PosCano = glm::vec3(BotWorld::kLaneX, 0.0f, 360.0f);
    ASSERT_TRUE(w.Become(8));
    w.Run(0.5f);
    w.bot->SetRock(true);
    w.bot->MoveCano->PauseMoveCano();
    const float z = w.Z();
    ASSERT_TRUE(w.Become(1));
    w.Run(1.0f);
    EXPECT_TRUE(w.bot->checkCano) << "the car does not leave a held crossing";
    EXPECT_FLOAT_EQ(w.Z(), z);
    ASSERT_TRUE(w.Become(9));
    EXPECT_FALSE(w.bot->checkCano);
}

// ---- blocked vehicles
// ---------------------------------------------------------------------------------------

class BotBlockedCanoeTest : public ::testing::TestWithParam<int> {};

TEST_P(BotBlockedCanoeTest, ABlockedCanoeChoosesAgainAboutFourSecondsAfterItsChangeBegan) {
    BotWorld w;
    w.StandAt(300.0f);
    w.bot->ListVehicle = {0, 4};
    w.bot->idPath = GetParam();
    w.bot->ProccessMove(4, GetParam());
    ASSERT_TRUE(w.RunUntil([&] { return !w.bot->checkConvert; }, 1.0f));
    EXPECT_TRUE(w.bot->checkCar);
    EXPECT_FLOAT_EQ(w.Speed(), 0.0f);
    EXPECT_FALSE(w.bot->sm->IsMoving());
    // The check ends 4 s after the change began; the next change follows 3 to 5 s after that.
    w.Run(6.4f);
    EXPECT_FALSE(w.bot->checkConvert);
    ASSERT_TRUE(w.RunUntil([&] { return w.bot->checkConvert; }, 2.4f));
    EXPECT_EQ(w.bot->Delta, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, BotBlockedCanoeTest, ::testing::Values(1, 8, 9),

    // A car stands at stairs that only the runner climbs, with the snow vehicle and the runner in the pool. A
    [](const auto& i) { return CaseName("topography", i.param); });
// vehicle that failed its progress check there, or could not move there when the choice began, is not drawn
// again while another is left: the bot is the runner by its second change at the latest (a plain draw could
// keep swapping the car and the snow vehicle for minutes).
TEST(BotChoiceTest, ABlockedBotTriesEachVehicleOnceBeforeDrawingOneAgain) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        BotWorld w;
        sb::Const::GetRandomSource().Seed(seed);
        w.StandAt(300.0f);
        ASSERT_TRUE(w.Become(1));
        w.bot->ListVehicle = {7, 0, 1};
        w.bot->SetTopographics(1);
        w.bot->checkCar = true;
        w.bot->ProccessBot(1);
        std::vector<int> tried;
        while (w.bot->idVehicle != 0 && tried.size() < 4) {
            ASSERT_TRUE(w.RunUntil([&] { return w.bot->checkConvert; }, 9.5f)) << "chooses again";
            tried.push_back(w.bot->Delta);
            ASSERT_TRUE(w.RunUntil([&] { return !w.bot->checkConvert; }, 2.0f));
        }
        ASSERT_EQ(w.bot->idVehicle, 0) << "still not the runner after " << tried.size() << " changes";
        EXPECT_LE(tried.size(), 2u);
        EXPECT_EQ(std::set<int>(tried.begin(), tried.end()).size(), tried.size()) << "none drawn twice";
        w.Run(1.5f);
        EXPECT_GT(w.Z(), 303.0f) << "the runner climbs on";
    }
}

// ---- the speed dip
// ------------------------------------------------------------------------------------------

struct DipCase {
    int vehicle;  // the bot's vehicle before the change
    int topography;
    int into;
    bool dips;
};

// Names the case in test names and messages.
void PrintTo(const DipCase& c, std::ostream* os) {
    *os << CaseName(c.vehicle, "on", c.topography, "into", c.into);
}

class BotDipTest : public ::testing::TestWithParam<DipCase> {};

TEST_P(BotDipTest, AChangeSlowsTheBotTowardsTenOnlyWhereItMoves) {
    const DipCase c = GetParam();
    BotWorld w;
    w.StandAt(300.0f);
    ASSERT_TRUE(w.Become(c.vehicle));
    w.bot->idPath = c.topography;
    const float before = static_cast<float>(w.bot->GetSpeedVeheicle());
    w.bot->setSpeed->SetSpeedBotNow(static_cast<int>(before));
    w.bot->ProccessMove(c.into, c.topography);
    w.Run(0.4f);  // the change is still playing
    ASSERT_TRUE(w.bot->checkConvert);
    if (c.dips) {
        EXPECT_LT(w.Speed(), before - 0.1f);
        EXPECT_GT(w.Speed(), 10.0f);
    } else {
        EXPECT_FLOAT_EQ(w.Speed(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BotDipTest,
                         ::testing::Values(DipCase{0, 2, 1, true},    // runner on dirt (15)
                                           DipCase{4, 2, 0, false},   // canoe on dirt: speed 0
                                           DipCase{0, 12, 1, false},  // runner on the sea (3)
                                           DipCase{0, 2, 4, false},   // into the canoe
                                           DipCase{1, 0, 2, false}),  // into the helicopter
                         ParamName());

}  // namespace

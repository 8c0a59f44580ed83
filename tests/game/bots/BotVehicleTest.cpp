#include <gtest/gtest.h>

#include "game/bots/BikeBot.h"
#include "game/bots/BotVehicle.h"
#include "game/bots/HelicopterBot.h"
#include "game/bots/HumanBot.h"
#include "game/core/Const.h"
#include "game/core/SetPathFly.h"
#include "game/core/ZoneNames.h"
#include "game/player/Vehicle.h"
#include "support/CaseName.h"
#include "tests/game/bots/BotWorld.h"

namespace {

using testing_support::CaseName;
using testing_support::ParamName;

sb::BotVehicle& ComponentOf(BotWorld& w, int vehicle) {
    return *w.bot->vehicles[static_cast<size_t>(vehicle)]->GetComponent<sb::BotVehicle>();
}

// ---- blocked sections
// ---------------------------------------------------------------------------------------

struct StairsCase {
    std::vector<int> pool;
    int next;  // the vehicle the choice the zone started must bring
};

// Names the case in test names and messages.
void PrintTo(const StairsCase& c, std::ostream* os) { *os << CaseName("pool", c.pool); }

class BotStairsTest : public ::testing::TestWithParam<StairsCase> {};

// The car stops at the stairs' zone, but the choice the zone started runs on: a runner rejoins the path; a
// canoe stands too, and its progress check starts another choice.
TEST_P(BotStairsTest, ACarBlockedOnStairsStillTakesTheChoiceTheZoneStarted) {
    const StairsCase c = GetParam();
    BotWorld w;
    w.StartRace();
    ASSERT_TRUE(w.Become(1));
    w.bot->ListVehicle = c.pool;
    w.bot->idPath = 0;
    w.bot->setSpeed->SetSpeedBotNow(32);
    w.Zone("L01 stairs s1 lane1", sb::Const::WayPoint, 60.0f);
    ASSERT_TRUE(w.RunUntil([&] { return w.bot->idPath == 1; }, 3.0f));
    EXPECT_TRUE(w.bot->checkCar);
    EXPECT_FLOAT_EQ(w.Speed(), 0.0f);
    ASSERT_TRUE(w.RunUntil([&] { return w.bot->idVehicle == c.next; }, 5.6f));
    const float z = w.Z();
    if (c.next == 0) {
        w.Run(2.0f);
        EXPECT_GT(w.Z(), z + 10.0f) << "the runner rejoined its path";
        EXPECT_FALSE(w.bot->checkCar);
    } else {
        EXPECT_TRUE(w.RunUntil([&] { return w.bot->idVehicle != c.next; }, 9.6f)) << "checked, chose again";
        EXPECT_NEAR(w.Z(), z, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Pools, BotStairsTest,
                         ::testing::Values(StairsCase{{0, 1}, 0}, StairsCase{{1, 4}, 4}), ParamName());

struct BikeCase {
    int topography;
    bool blocked;
};

// Names the case in test names and messages.
void PrintTo(const BikeCase& c, std::ostream* os) { *os << CaseName("topography", c.topography); }

class BotBikeTest : public ::testing::TestWithParam<BikeCase> {};

TEST_P(BotBikeTest, TheBikePassesTheTrailButNotTheSwamp) {
    const BikeCase c = GetParam();
    BotWorld w;
    w.StandAt(100.0f);
    ASSERT_TRUE(w.Become(6));
    w.bot->checkCar = false;
    eng::GameObject& zone = w.scene().CreateObject(sb::ZoneNames::Prefix('L', c.topography) + " s3 lane1");
    zone.setTag(sb::Const::WayPoint);
    ComponentOf(w, 6).OnTriggerEnter(zone);
    w.Run(0.2f);
    EXPECT_EQ(w.bot->idPath, c.topography);
    EXPECT_EQ(w.bot->checkCar, c.blocked);
    EXPECT_FLOAT_EQ(w.Speed(), c.blocked ? 0.0f : 28.0f) << "the trail's bike speed, eased in over 0.1 s";
    EXPECT_EQ(zone.tag(), sb::Const::Untagged);
}

INSTANTIATE_TEST_SUITE_P(Sections, BotBikeTest, ::testing::Values(BikeCase{9, false}, BikeCase{13, true}),

                         // ---- consumed zones
                         ParamName());
// -----------------------------------------------------------------------------------------

struct ConsumeCase {
    int vehicle;
    int topography;
    std::string tagAfter;
};

// Names the case in test names and messages.
void PrintTo(const ConsumeCase& c, std::ostream* os) {
    *os << CaseName("vehicle", c.vehicle, "on", c.topography);
}

class BotConsumeTest : public ::testing::TestWithParam<ConsumeCase> {};

TEST_P(BotConsumeTest, ASectionZoneIsRetiredAsUntaggedExceptTheArmouredCarsRamp) {
    const ConsumeCase c = GetParam();
    BotWorld w;
    w.StandAt(100.0f);
    ASSERT_TRUE(w.Become(c.vehicle));
    w.bot->IsStartGame = true;
    eng::GameObject& zone = w.scene().CreateObject(sb::ZoneNames::Prefix('L', c.topography) + " zone");
    zone.setTag(sb::Const::WayPoint);
    ComponentOf(w, c.vehicle).OnTriggerEnter(zone);
    EXPECT_EQ(zone.tag(), c.tagAfter);
    EXPECT_EQ(w.bot->idPath, c.topography);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, BotConsumeTest,
                         ::testing::Values(ConsumeCase{0, 2, "Untagged"}, ConsumeCase{1, 2, "Untagged"},
                                           ConsumeCase{1, 7, "Untagged"}, ConsumeCase{5, 2, "Untagged"},
                                           ConsumeCase{5, 7, "None"}, ConsumeCase{6, 2, "Untagged"},
                                           ConsumeCase{7, 2, "Untagged"}, ConsumeCase{9, 2, "Untagged"},
                                           ConsumeCase{3, 2, "WayPoint"}, ConsumeCase{4, 2, "WayPoint"},
                                           ConsumeCase{8, 2, "WayPoint"}),
                         ParamName());

TEST(BotVehicleTest, ARunnersSectionZoneBeforeTheStartStaysArmed) {
    BotWorld w;
    // The bot stands in this zone at the start line before the race starts.
    eng::GameObject& zone = w.Zone("L02 dirt s1 lane1", sb::Const::WayPoint, 0.0f, 5.0f);
    w.Run(0.3f);
    EXPECT_EQ(zone.tag(), sb::Const::WayPoint);
    EXPECT_EQ(w.bot->idPath, 0);
    // Entered again once the race runs, it is taken and retired.
    zone.transform().setPosition({BotWorld::kLaneX, 0.0f, 30.0f});
    w.bot->Continute();
    ASSERT_TRUE(w.RunUntil([&] { return w.bot->idPath == 2; }, 3.0f));
    EXPECT_EQ(zone.tag(), sb::Const::Untagged);
    EXPECT_FLOAT_EQ(w.Speed(), 15.0f);
}

// ---- the helicopter's section zones
// ------------------------------------------------------------------------

struct HeliCase {
    float gap;
    int idPathAfter;
};

// Names the case in test names and messages.
void PrintTo(const HeliCase& c, std::ostream* os) { *os << CaseName("gap", c.gap); }

class BotHelicopterZoneTest : public ::testing::TestWithParam<HeliCase> {};

TEST_P(BotHelicopterZoneTest, ASecondHelicopterZoneWithinThreeSecondsIsIgnored) {
    const HeliCase c = GetParam();
    BotWorld w;
    w.StandAt(100.0f);
    ASSERT_TRUE(w.Become(2));
    // The first zone's section is the fixture's ground (dirt), where the glide down after the change lands.
    eng::GameObject& first = w.scene().CreateObject("L02 dirt s3 lane1 WallHelicopter");
    eng::GameObject& second = w.scene().CreateObject("L04 meadow s4 lane1 WallHelicopter");
    first.setTag(sb::Const::WallHelicopter);
    second.setTag(sb::Const::WallHelicopter);
    sb::BotVehicle& heli = ComponentOf(w, 2);
    heli.OnTriggerEnter(first);
    EXPECT_EQ(w.bot->idPath, 2);
    w.Run(c.gap);
    heli.OnTriggerEnter(second);
    EXPECT_EQ(w.bot->idPath, c.idPathAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, BotHelicopterZoneTest, ::testing::Values(HeliCase{1.0f, 2}, HeliCase{2.9f, 2}, HeliCase{3.1f, 4}),

    // ---- the paraglider
    // ---------------------------------------------------------------------------------------
    ParamName());

struct AheadCase {
    float chasmAhead;  // how far ahead of the helicopter a chasm's section zone stands
    bool fliesOn;
};

// Names the case in test names and messages.
void PrintTo(const AheadCase& c, std::ostream* os) { *os << CaseName("chasmAhead", c.chasmAhead); }

class BotHelicopterAheadTest : public ::testing::TestWithParam<AheadCase> {};

// Left just before another chasm, the helicopter's glide down would come down into it: the bot flies on over
// it and the zone after it makes the choice. Further ahead, the bot leaves the helicopter as usual.
TEST_P(BotHelicopterAheadTest, TheHelicopterIsNotLeftJustBeforeAChasm) {
    const AheadCase c = GetParam();
    BotWorld w;
    w.StandAt(100.0f);
    w.bot->ListVehicle = {0, 1};
    ASSERT_TRUE(w.Become(2));
    w.Run(1.2f);
    w.Zone("L05 chasm s4 lane1", sb::Const::WayPoint, w.Z() + c.chasmAhead);
    eng::GameObject& zone = w.scene().CreateObject("L02 dirt s3 lane1 WallHelicopter");
    zone.setTag(sb::Const::WallHelicopter);
    ComponentOf(w, 2).OnTriggerEnter(zone);
    EXPECT_EQ(w.bot->idPath, 2);
    EXPECT_NE(w.RunUntil([&] { return w.bot->checkConvert; }, 0.7f), c.fliesOn);
}

INSTANTIATE_TEST_SUITE_P(Distances, BotHelicopterAheadTest,
                         ::testing::Values(AheadCase{20.0f, true}, AheadCase{100.0f, true},
                                           AheadCase{200.0f, false}),
                         ParamName());

TEST(BotVehicleTest, TheParagliderFliesTheRampsPathAndALandingZonePutsItBackOnItsPath) {
    BotWorld w;
    w.StandAt(497.0f);
    ASSERT_TRUE(w.Become(3));
    eng::GameObject& ramp = w.Zone("L07 ramp s6 lane1", sb::Const::WayPoint, 497.0f);
    ramp.AddComponent<sb::SetPathFly>().Path = 1;
    w.bot->IsStartGame = true;
    ASSERT_TRUE(w.RunUntil([&] { return w.bot->idPath == 7; }, 0.5f));
    EXPECT_EQ(ramp.tag(), sb::Const::WayPoint) << "the paraglider does not retire section zones";
    EXPECT_EQ(w.bot->sm->path(), w.bot->pathManager[1]);
    EXPECT_TRUE(w.bot->sm->IsMoving());
    EXPECT_TRUE(w.bot->checkFly);
    EXPECT_FLOAT_EQ(w.Speed(), 40.0f) << "the paraglider's ramp speed";
    // The glide ends in the landing section's zone: its topography, and the bot runs its main path again.
    w.Zone("P02 landing s7 lane1 landing", sb::Const::line, 560.0f, 20.0f);
    ASSERT_TRUE(w.RunUntil([&] { return w.bot->idPath == 2; }, 3.0f));
    ASSERT_TRUE(w.RunUntil([&] { return !w.bot->checkFly; }, 3.0f));
    ASSERT_TRUE(w.RunUntil([&] { return w.bot->sm->IsMoving(); }, 3.0f));
    EXPECT_EQ(w.bot->sm->path(), w.bot->pathManager[0]);
    const float z = w.Z();
    w.Run(1.0f);
    EXPECT_NEAR(w.Z(), z + 8.0f, 0.5f) << "on dirt at the paraglider's 8";
    EXPECT_NEAR(w.bot->transform().position().y, 0.0f, 0.01f);
}

// ---- balloons
// -----------------------------------------------------------------------------------------------

struct BalloonCase {
    int vehicle;
    int topography;
    bool stops;
};

// Names the case in test names and messages.
void PrintTo(const BalloonCase& c, std::ostream* os) {
    *os << CaseName("vehicle", c.vehicle, "on", c.topography);
}

class BotBalloonTest : public ::testing::TestWithParam<BalloonCase> {};

TEST_P(BotBalloonTest, ABalloonStopsTheRunnerAndTheParagliderForAMoment) {
    const BalloonCase c = GetParam();
    BotWorld w;
    w.StartRace();
    ASSERT_TRUE(w.Become(c.vehicle));
    w.bot->idPath = c.topography;
    w.bot->setSpeed->SetSpeedBotNow(w.bot->GetSpeedVeheicle());
    eng::GameObject& balloon = w.Zone("balloon s1 lane1", sb::Const::balloon, w.Z() + 6.0f, 2.0f);
    ASSERT_TRUE(w.RunUntil([&] { return !balloon.activeSelf(); }, 2.0f)) << "burst and hidden";
    EXPECT_TRUE(w.effects->effects[1]->activeSelf()) << "bot 1's burst";
    EXPECT_EQ(w.bot->checkBalloon, c.stops);
    const float z = w.Z();
    w.Run(0.5f);
    if (c.stops) {
        EXPECT_FLOAT_EQ(w.Z(), z) << "stopped";
        w.Run(1.5f);
        EXPECT_GT(w.Z(), z + 2.0f) << "rejoined after 0.7 s";
    } else {
        EXPECT_GT(w.Z(), z + 2.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Vehicles, BotBalloonTest,
                         ::testing::Values(BalloonCase{0, 2, true}, BalloonCase{3, 2, true},
                                           BalloonCase{1, 2, false}),
                         ParamName());

}  // namespace

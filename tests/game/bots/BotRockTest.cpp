// A rock stops every vehicle of a bot but the drilling machine, which breaks it: the bot must end in the
// drilling machine at the rock, and must forget the rock once it is past it.
#include <gtest/gtest.h>

#include <set>

#include "game/bots/BotVehicle.h"
#include "game/core/Const.h"
#include "game/player/Vehicle.h"
#include "game/vehicles/Rock.h"
#include "tests/game/bots/BotWorld.h"

namespace {

// A rock on the bot's lane: its "Rock" zone from z to z + 2, carrying the rock.
eng::GameObject& RockAt(BotWorld& w, float z) {
    eng::GameObject& zone = w.Zone("Rock s1 lane1", sb::Const::Rock, z, 2.0f);
    eng::GameObject& rock = w.scene().CreateObject("Rock body", &zone.transform());
    sb::Rock::Attach(zone, rock, {}, false);
    return zone;
}

// Every vehicle seen over many draws of the bot's pool.
std::set<int> Draws(const BotWorld& w) {
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) seen.insert(w.bot->RandomVehicle(w.bot->ListVehicle));
    return seen;
}

// The armoured car stops at the rock and a kayak is drawn, which stands there too: the kayak meets the rock
// again (the zone hears each vehicle shown in it), or its progress check fails. Either way the next draw
// leaves out every vehicle that stands at the rock, or the bot could swap between the two for the rest of the
// race. The drilling machine then taken there (inside the zone, where it meets no zone of its own) breaks the
// rock, and the bot goes on without it.
class BotRockTest : public ::testing::TestWithParam<bool> {};

TEST_P(BotRockTest, AtARockTheBotEndsInTheDrillingMachineWhichBreaksIt) {
    const bool metAgain = GetParam();
    BotWorld w;
    w.bot->ListVehicle = {9, 5, 8};
    w.StartRace();
    ASSERT_TRUE(w.Become(5));
    eng::GameObject& zone = RockAt(w, 60.0f);
    ASSERT_TRUE(w.RunUntil([&] { return w.bot->isRock; }, 5.0f));
    w.bot->StopAllRoutines();  // the rock's own choice draws the kayak:
    if (metAgain) {
        ASSERT_TRUE(w.Become(8));
        w.bot->vehicles[8]->GetComponent<sb::BotVehicle>()->OnTriggerEnter(zone);
    } else {
        w.bot->ProccessMove(8, w.bot->idPath);
        w.Run(4.1f);  // its check has failed by now
    }
    EXPECT_EQ(Draws(w), std::set<int>{9}) << "the armoured car and the kayak both stand at the rock";

    ASSERT_TRUE(w.RunUntil([&] { return w.Z() > 70.0f; }, 8.0f)) << "the drilling machine goes on";
    EXPECT_EQ(w.bot->idVehicle, 9);
    EXPECT_EQ(zone.tag(), sb::Const::None) << "the rock is broken";
    EXPECT_FALSE(w.bot->isRock);
}

INSTANTIATE_TEST_SUITE_P(Kayak, BotRockTest, ::testing::Bool(),
                         [](const auto& i) { return i.param ? "MeetsTheRockAgain" : "FailsItsCheck"; });

// Past a rock it never broke (carried over it on the water, put down beyond it), the bot has no rock in
// front any more: a boat then takes a lake whose surface lies lower and crosses it instead of standing where
// it came down.
TEST(BotRockBehindTest, ARockLeftBehindNoLongerHoldsALakeCrossing) {
    BotWorld w;
    w.StandAt(100.0f);
    w.bot->ListVehicle = {9, 5, 4};
    ASSERT_TRUE(w.Become(5));
    RockAt(w, 100.0f);
    ASSERT_TRUE(w.RunUntil([&] { return w.bot->isRock; }, 1.0f));
    w.bot->StopAllRoutines();  // the rock's own choice is not what this is about

    w.StandAt(300.0f);
    w.bot->idPath = 3;
    w.bot->PosCano = glm::vec3(BotWorld::kLaneX, -2.0f, 330.0f);
    w.Run(0.1f);
    ASSERT_TRUE(w.Become(4));
    ASSERT_TRUE(w.bot->checkCano);
    EXPECT_TRUE(w.RunUntil([&] { return w.Z() > 329.0f; }, 3.0f)) << "down to the water, then across";
}

}  // namespace

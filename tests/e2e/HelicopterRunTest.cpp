/*
 * Plays one race through the real game and checks the player's vehicle both on the live controller
 * and in the stored Pref values. The phases run in order and each sets up the next: reach the
 * upper road on foot, change to the helicopter, fly until CheckWin, then land until IsWin. Every
 * wait has a time limit, so a player that gets stuck fails the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Pref.h"
#include "game/player/Vehicle.h"
#include "support/RaceFixture.h"

using testing_support::RaceFixture;

// Level 1 through the game's own start-up: the runner runs up the stairs and the cliff, turns into the
// helicopter on the road above, flies to the finish and crosses it, turning back into the runner there.
TEST(HelicopterRunTest, PlayerFliesTheHelicopterOverLevelOneToTheFinish) {
    RaceFixture race("heli");
    ASSERT_TRUE(race.EnterRace());
    sb::MoveController& m = race.player();
    ASSERT_NE(m.TargetFinish, nullptr);
    const float finishZ = m.TargetFinish->position().z;
    race.test.Run(1.0f);
    race.game().PlayGame();

    // The road after the cliff starts at z 398, 24 above the start.
    ASSERT_TRUE(race.RunUntil([&] { return m.transform().position().z > 420.0f; }, 90.0f))
        << "the runner stopped at z " << m.transform().position().z;
    // Still the runner here, so the 2 awaited below can only come from the request.
    ASSERT_EQ(sb::Pref::GetNewVehicle(), 0);
    const glm::vec3 takeOff = m.transform().position();
    m.ProccessMove("Helicopter 2", sb::Pref::GetTopographicPref());
    ASSERT_TRUE(race.RunUntil([] { return sb::Pref::GetNewVehicle() == 2; }, 1.0f));

    float highest = takeOff.y;
    bool below = false;
    // The predicate also samples the flight, and below stays true once set, so a brief dip still
    // counts. The limit allows for 20 units a second plus 5 s: with 400 units left it would be 25
    // s.
    const bool crossed = race.RunUntil(
        [&] {
            const glm::vec3 p = m.transform().position();
            highest = std::max(highest, p.y);
            below = below || p.y < takeOff.y - 0.5f;
            return m.CheckWin;
        },
        (finishZ - takeOff.z) / 20.0f + 5.0f);
    ASSERT_TRUE(crossed) << "stopped at z " << m.transform().position().z << " of " << finishZ;
    EXPECT_NEAR(highest, takeOff.y + 9.0f, 0.5f) << "climbed 9 at take-off";
    EXPECT_FALSE(below) << "never under the take-off height";
    EXPECT_EQ(sb::Pref::GetNewVehicle(), 2) << "crossed the line in the air";
    EXPECT_EQ(m.NewVehicle, 0) << "and asked for the runner at once";
    EXPECT_FLOAT_EQ(m.transform().position().x, m.TargetFinish->position().x) << "kept its lane";
    // Taken at the crossing, because a bot finishing during the wait below could raise the count.
    const int place = sb::Pref::GetCountWin();

    ASSERT_TRUE(race.RunUntil([&] { return m.IsWin; }, 2.5f));
    EXPECT_EQ(sb::Pref::GetVehiclePref(), "Human 0");
    EXPECT_TRUE(m.vehicles[0]->gameObject().activeSelf());
    EXPECT_FALSE(m.vehicles[2]->gameObject().activeSelf());
    EXPECT_EQ(sb::Pref::GetWin(0), place);
    EXPECT_EQ(race.game().isWin, place == 1);
    EXPECT_FALSE(m.checkColliderLine) << "left on the ground at the line, it landed there";
    race.test.Run(1.0f);
    EXPECT_GT(m.transform().position().y, takeOff.y - 3.0f) << "stands at the finish, not under the track";
}

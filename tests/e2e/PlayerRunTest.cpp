#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Transform.h"
#include "game/core/Pref.h"
#include "game/services/AnalyticsEvents.h"
#include "game/ui/CanvaManagers.h"
#include "support/RaceFixture.h"

using testing_support::RaceFixture;

// The whole first race through the game's own start-up: loading screen, race scene, start, the runner on
// its lane of level 1 from the start line through the finish zone, and the result of the place it got
// against the three bots: the win (lucky wheel) for the first place, the lose panel for any other.
TEST(PlayerRunTest, RunnerRunsLevelOneToTheFinish) {
    RaceFixture race("run");
    std::vector<std::string> events;
    sb::AnalyticsEvents::SetSink([&](const std::string& name, const auto&) {
        if (name.find("_LEVEL_") != std::string::npos) events.push_back(name);
    });
    ASSERT_TRUE(race.EnterRace());
    sb::MoveController& m = race.player();
    ASSERT_NE(m.TargetFinish, nullptr);
    const float startZ = m.transform().position().z;
    const float finishZ = m.TargetFinish->position().z;
    ASSERT_GT(finishZ, startZ + 500.0f);

    race.test.Run(1.0f);
    race.game().PlayGame();
    float lastZ = startZ;
    bool forward = true;
    const bool finished = race.RunUntil(
        [&] {
            const float z = m.transform().position().z;
            forward = forward && z >= lastZ - 1e-3f;
            lastZ = z;
            return m.CheckWin;
        },
        120.0f);
    sb::AnalyticsEvents::SetSink({});
    ASSERT_TRUE(finished) << "stopped at z " << m.transform().position().z << " of " << finishZ;
    EXPECT_TRUE(forward) << "the runner never went back";
    EXPECT_NEAR(m.transform().position().z, finishZ, 5.0f) << "caught by the finish zone at the line";
    EXPECT_FLOAT_EQ(m.transform().position().x, m.TargetFinish->position().x) << "kept its lane";
    const int place = sb::Pref::GetCountWin();
    EXPECT_GE(place, 1) << "counted at the line";
    EXPECT_LE(place, 4) << "four racers";
    EXPECT_EQ(sb::Pref::GetWin(0), place) << "the player's place is the count at its finish";
    const bool first = place == 1;

    sb::AnalyticsEvents::SetSink([&](const std::string& name, const auto&) {
        if (name.find("_LEVEL_") != std::string::npos) events.push_back(name);
    });
    ASSERT_TRUE(race.RunUntil([&] { return m.IsWin; }, 2.5f));
    sb::AnalyticsEvents::SetSink({});
    EXPECT_EQ(race.game().isWin, first) << "place " << place;
    EXPECT_EQ(race.game().indexWin, place);
    EXPECT_EQ(race.game().doladWin, 600);
    EXPECT_EQ(events, std::vector<std::string>{first ? "WIN_LEVEL_1" : "LOSE_LEVEL_1"}) << "place " << place;
    race.test.Run(5.1f);
    EXPECT_EQ(sb::CanvaManagers::ins->UiLucky->activeSelf(), first) << "place " << place;
    EXPECT_EQ(sb::CanvaManagers::ins->GameOverUi->activeSelf(), !first) << "place " << place;
}

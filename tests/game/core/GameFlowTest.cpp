/*
 * Tests how saved counters, scenes, ads and result panels work together from the loading screen to
 * the end of a race. Most tests start a RaceFixture, whose optional callback fills the saved
 * values before the game runs, then enter the race and call the game controller directly. For a
 * finish, the place is put in the saved win count, AudioFinish records it, and SetFinish turns it
 * into a win or a loss with its reward. Results are read back from Pref, the active scene, the ad
 * objects and the screens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Const.h"
#include "game/core/GameController.h"
#include "game/core/LoadGameManager.h"
#include "game/core/Pref.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/OfflineAppOpenAds.h"
#include "game/services/RunInter.h"
#include "game/ui/CanvaManagers.h"
#include "support/RaceFixture.h"

using sb::GameController;
using sb::Pref;
using testing_support::RaceFixture;

// The table holds both ends of each step and fits 600 + 100 * (level / 5) in whole numbers: level
// 14 gives 600 + 200 = 800, level 15 gives 900.
TEST(GameFlowTest, RewardGrowsEveryFiveDisplayLevels) {
    const std::vector<std::pair<int, int>> table = {{1, 600},  {4, 600},  {5, 700}, {9, 700},
                                                    {10, 800}, {14, 800}, {15, 900}};
    for (auto [level, reward] : table)
        EXPECT_EQ(GameController::RewardOf(level), reward) << "display level " << level;
}

TEST(GameFlowTest, LoadingScreenFillsForThreeSecondsThenOpensTheRace) {
    RaceFixture race("loading");
    race.test.Frame();
    ASSERT_EQ(race.activeName(), "Loading");
    auto* loader = race.active()->FindObjectOfType<sb::LoadGameManager>();
    ASSERT_NE(loader, nullptr);
    race.test.Run(1.5f);
    const float half = loader->loadingImg->fillAmount();
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 1.0f);
    ASSERT_TRUE(loader->asyncLoad);
    // The race scene is loading in the background, but is held back from taking over until the bar
    // is full.
    EXPECT_FALSE(loader->asyncLoad->allowSceneActivation);
    // Brings the total to 2.9 s and one frame, just short of the three seconds; the switch must
    // then come within the next 0.3 s.
    race.test.Run(1.4f);
    EXPECT_EQ(race.activeName(), "Loading") << "the race waits for the bar";
    ASSERT_TRUE(race.RunUntil([&] { return race.activeName() == "Playing"; }, 0.3f));
    ASSERT_NE(GameController::ins, nullptr);
}

// Leaves results of an earlier race in the saved values and checks that the start of a race wipes
// them, so that places are counted from zero again.
TEST(GameFlowTest, RaceSceneStartClearsPlacesAndLoadsTheSavedLevel) {
    RaceFixture race("start", [] {
        Pref::SetLevel(2);
        Pref::SetCountWin(3);
        Pref::SetWin(2, 0);
        Pref::SetWin(1, 2);
    });
    ASSERT_TRUE(race.EnterRace());
    EXPECT_EQ(Pref::GetCountWin(), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Pref::GetWin(i), 0) << "place " << i;
    EXPECT_EQ(race.game().doladWin, 0);
    EXPECT_FALSE(race.game().isWin);
    EXPECT_NE(race.active()->Find("Level 2"), nullptr) << "the track of template level 2";
    EXPECT_EQ(race.player().LevelCurrent, 2);
    auto* screens = sb::CanvaManagers::ins;
    ASSERT_NE(screens, nullptr);
    // The label shows the display level, which is counted apart from the template level 2 that
    // picks the track and the vehicles.
    EXPECT_EQ(screens->Leveltxt->text, "LEVEL 1");
    EXPECT_EQ(screens->ListVehicle, (std::vector<int>{0, 1, 2})) << "level 2: human, car, helicopter";
    EXPECT_TRUE(screens->listVehicles3[2]->activeSelf());
}

// Counters after NextLv / TryAgian from a given display and template level.
struct FlowCase {
    int display;
    int level0;
    bool tryAgain;
    std::string scene;
    int level, current;
};

TEST(GameFlowTest, NextLevelTryAgainAndMiniGameFollowTheSceneFlow) {
    // Going on to a race raises both counters: display 3 with template 2 becomes 4 and 3. When the
    // way leads to the mini game, as from display 4 or 7, neither changes yet, and trying again
    // also keeps both.
    const std::vector<FlowCase> cases = {
        {3, 2, false, "Playing", 3, 4}, {4, 3, false, "MiniGame", 3, 4}, {7, 1, false, "MiniGame", 1, 7},
        {3, 3, true, "Playing", 3, 3},  {5, 2, true, "Playing", 2, 5},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE("display level " + std::to_string(c.display) + (c.tryAgain ? " try again" : " next"));
        RaceFixture race("flow", [&] {
            Pref::SetLevel(c.level0);
            Pref::SetCurrentLevel(c.display);
            Pref::SetCoin(250);
        });
        ASSERT_TRUE(race.EnterRace());
        GameController* first = GameController::ins;
        // By id: the new scene's controller may well take the old one's freed memory.
        const uint64_t firstId = first->InstanceId();
        // Marks this race as having results, so that the zeros checked below can only come from
        // the new scene's start.
        Pref::SetCountWin(2);
        Pref::SetWin(2, 0);
        if (c.tryAgain) {
            first->TryAgian();
        } else {
            first->NextLv();
        }
        race.test.Frame();
        race.test.Frame();
        EXPECT_EQ(race.activeName(), c.scene);
        EXPECT_EQ(Pref::GetLevel(), c.level);
        EXPECT_EQ(Pref::GetCurrentLevel(), c.current);
        // Neither button pays out or costs coins by itself.
        EXPECT_EQ(Pref::GetCoin(), 250);
        if (c.scene == "Playing") {
            ASSERT_NE(GameController::ins, nullptr);
            EXPECT_NE(GameController::ins->InstanceId(), firstId) << "a fresh race scene";
            EXPECT_EQ(Pref::GetCountWin(), 0);
            EXPECT_EQ(Pref::GetWin(0), 0);
        }
    }
}

TEST(GameFlowTest, NextLevelToARacePassesTheInterstitialGate) {
    RaceFixture race("gate", [] { Pref::SetCurrentLevel(2); });
    ASSERT_TRUE(race.EnterRace());
    ASSERT_NE(sb::RunInter::ins, nullptr);
    EXPECT_FALSE(sb::RunInter::ins->CheckFirst);
    // The app-open ad of the first race is closed first: no interstitial is asked for over it.
    auto* house = dynamic_cast<sb::OfflineAppOpenAds*>(sb::AppOpenAdManager::ins->sdk.get());
    ASSERT_NE(house, nullptr);
    house->Dismiss();
    race.game().NextLv();
    // CheckFirst was false before the call, so the change shows that NextLv went through the gate,
    // which also set its timer running.
    EXPECT_TRUE(sb::RunInter::ins->CheckFirst);
    EXPECT_GT(sb::RunInter::ins->timeRun, 0.0f);
}

TEST(GameFlowTest, AppOpenAdIsTriedOnlyInTheFirstRaceOfTheRun) {
    RaceFixture race("appopen");
    ASSERT_TRUE(race.EnterRace());
    auto* open = sb::AppOpenAdManager::ins;
    ASSERT_NE(open, nullptr);
    auto* house = dynamic_cast<sb::OfflineAppOpenAds*>(open->sdk.get());
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(open->showAppOpen, 1);
    EXPECT_EQ(house->shownCount(), 1) << "the ad loaded during the loading screen";
    house->Dismiss();
    race.test.Run(1.0f);  // a new ad loads
    // With an ad ready at this point, the unchanged count below shows that the second race did not
    // try, not that there was nothing to show.
    EXPECT_TRUE(open->IsAdvailable());
    race.game().TryAgian();
    race.test.Run(0.2f);
    EXPECT_EQ(race.activeName(), "Playing");
    EXPECT_EQ(house->shownCount(), 1) << "no second attempt in this run";
}

TEST(GameFlowTest, SecondPlaceOpensTheLosePanelWithTheReward) {
    RaceFixture race("lose", [] { Pref::SetCurrentLevel(6); });
    std::vector<std::string> events;
    // Keeps only the events with "_LEVEL_" in their name, so other events of the race do not
    // disturb the comparison. The sink refers to the local vector and is therefore removed before
    // the test ends.
    sb::AnalyticsEvents::SetSink([&](const std::string& name, const auto&) {
        if (name.find("_LEVEL_") != std::string::npos) events.push_back(name);
    });
    ASSERT_TRUE(race.EnterRace());
    Pref::SetCountWin(2);  // the player took the second place
    // AudioFinish comes first and stores the place; SetFinish then reads the outcome, opens the
    // panel and reports the event.
    race.game().AudioFinish();
    EXPECT_EQ(Pref::GetWin(0), 2);
    race.game().SetFinish();
    sb::AnalyticsEvents::SetSink({});
    EXPECT_EQ(race.game().indexWin, 2);
    // Display level 6 lies in the second step of the reward table: 600 + 100 * (6 / 5) = 700. A
    // loss still shows the reward.
    EXPECT_EQ(race.game().doladWin, 700);
    EXPECT_FALSE(race.game().isWin);
    auto* screens = sb::CanvaManagers::ins;
    ASSERT_NE(screens, nullptr);
    EXPECT_TRUE(screens->GameOverUi->activeSelf());
    EXPECT_FALSE(screens->UiLucky->activeSelf());
    EXPECT_EQ(events, std::vector<std::string>{"LOSE_LEVEL_6"});
}

TEST(GameFlowTest, WinShowsTheFinishCamerasAndTheLuckyPanel) {
    RaceFixture race("win");
    std::vector<std::string> events;
    sb::AnalyticsEvents::SetSink([&](const std::string& name, const auto&) {
        if (name.find("_LEVEL_") != std::string::npos) events.push_back(name);
    });
    ASSERT_TRUE(race.EnterRace());
    Pref::SetCountWin(1);
    race.game().AudioFinish();
    race.game().SetFinish();
    sb::AnalyticsEvents::SetSink({});
    GameController& g = race.game();
    EXPECT_TRUE(g.isWin);
    EXPECT_EQ(g.doladWin, 600);
    EXPECT_EQ(events, std::vector<std::string>{"WIN_LEVEL_1"});
    // The waits add up from the moment of SetFinish: camera 3 is on at 1.1 s, camera 2 at 2.6 s,
    // and the lucky panel is still closed then but open at 5.1 s.
    race.test.Run(1.1f);
    EXPECT_TRUE(g.camera3->activeSelf());
    EXPECT_FALSE(g.camera2->activeSelf());
    race.test.Run(1.5f);
    EXPECT_TRUE(g.camera2->activeSelf());
    auto* screens = sb::CanvaManagers::ins;
    EXPECT_FALSE(screens->UiLucky->activeSelf());
    race.test.Run(2.5f);
    EXPECT_TRUE(screens->UiLucky->activeSelf()) << "5 s after the win";
    EXPECT_EQ(screens->txt_IndexWin->text, "1 st");
    // Handing over the reward saves the 600 and closes the panel in the same call.
    screens->SetDolad(g.doladWin);
    EXPECT_EQ(Pref::GetMoneyMapStart(), 600);
    EXPECT_FALSE(screens->UiLucky->activeSelf());
}

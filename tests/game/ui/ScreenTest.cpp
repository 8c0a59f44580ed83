// The screens of the race scene: the start screen's filling, the coin counter, the result panels and their
// buttons, and the flying coin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/RunInter.h"
#include "game/ui/GameOverUi.h"
#include "game/ui/GetCoinUi.h"
#include "support/TestEngine.h"
#include "tests/game/ui/UiFixture.h"

namespace {

// Drives the panels of a live race scene through UiRace and reads back active flags, label text,
// saved preferences and recorded sounds. Time passes only where a test steps frames, so a check
// straight after a call sees what the call did at once, and one after Run or Until sees what its
// routine did later. Tests that watch analytics install a sink writing into a local list and swap
// in an empty sink once the names are collected. The flying coin needs no race and gets a small
// scene of its own.
int ShownCount(const std::vector<eng::Handle<eng::GameObject>>& pictures) {
    int n = 0;
    for (auto& p : pictures) n += p->activeSelf() ? 1 : 0;
    return n;
}

}  // namespace

TEST(ScreenTest, StartScreenOfATwoVehicleLevelAndTheCoinCounter) {
    // The coins are set in the preparation step, after both level numbers, so the screen meets a
    // balance of 500 when it fills itself.
    UiRace race("start", 1, 1, [] { sb::Pref::SetCoin(500); });
    ASSERT_TRUE(race.Enter());
    sb::CanvaManagers& s = race.screens();
    EXPECT_EQ(s.ListVehicle, (std::vector<int>{0, 1})) << "\"vehicle3\" is empty on level 1";
    // Each list holds the pictures for one slot and the vehicle number is the index into it: slot
    // 1 shows picture 0, slot 2 shows picture 1.
    EXPECT_TRUE(s.listVehicles1[0]->activeSelf());
    EXPECT_TRUE(s.listVehicles2[1]->activeSelf());
    // The counts catch a second picture left on beside the right one; the third slot has no
    // vehicle on this level, so none of its pictures may show.
    EXPECT_EQ(ShownCount(s.listVehicles1), 1);
    EXPECT_EQ(ShownCount(s.listVehicles3), 0);
    EXPECT_EQ(s.Leveltxt->text, "LEVEL 1");
    EXPECT_EQ(s.textCoin->text, "500");

    // The argument is the price, not the new balance: 500 - 110 = 390. The saved value and the
    // label both change within the call, with no frame stepped.
    s.UpdateCointCurrent(110);
    EXPECT_EQ(sb::Pref::GetCoin(), 390);
    EXPECT_EQ(s.textCoin->text, "390");

    // One call swaps all three upgrade buttons together, the coin version off and the ad version
    // on.
    s.BtnUpgradeByAds();
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(s.ButtonUpdatesByCoin[static_cast<size_t>(k)]->activeSelf());
        EXPECT_TRUE(s.ButtonUpdatesByAds[static_cast<size_t>(k)]->activeSelf());
    }
}

TEST(ScreenTest, LuckyPanelOpensFiveSecondsLaterWithThePlaceSuffix) {
    // The four valid places each have their own suffix; 0 and 5 sit just outside the range on
    // either side and must give an empty string.
    const std::vector<std::pair<int, std::string>> places = {{1, "1 st"}, {2, "2 nd"}, {3, "3 rd"},
                                                             {4, "4 th"}, {0, ""},     {5, ""}};
    for (auto [place, text] : places) EXPECT_EQ(sb::CanvaManagers::PlaceText(place), text) << place;

    UiRace race("luckyui", 2, 2);
    ASSERT_TRUE(race.Enter());
    sb::CanvaManagers& s = race.screens();
    s.StartGame();
    // A marker text: place 7 below is out of range, so finding the marker again at the end proves
    // the label was not written, not even with an empty string.
    s.txt_IndexWin->text = "kept";
    // SetLuckyUi only builds the routine; the game controller runs it. Its first stretch runs as
    // it is started, so the in-game panel and the canvas mode have already changed before any
    // frame.
    race.game().StartRoutine(s.SetLuckyUi(600, 7));
    EXPECT_FALSE(s.gameInUi->activeSelf());
    EXPECT_EQ(s.canvas->renderMode, eng::Canvas::RenderMode::ScreenSpaceCamera);
    // The two runs bracket the delay: still closed at 4.95 s, open by 5.05 s.
    race.Run(4.95f);
    EXPECT_FALSE(s.UiLucky->activeSelf());
    race.Run(0.1f);
    EXPECT_TRUE(s.UiLucky->activeSelf());
    EXPECT_EQ(s.txt_IndexWin->text, "kept") << "a place outside 1..4 leaves the text";
}

TEST(ScreenTest, LosePanelShowsItsPartsInTurnAndPulsesTheNextButton) {
    UiRace race("lose", 2, 2);
    ASSERT_TRUE(race.Enter());
    sb::CanvaManagers& s = race.screens();
    s.StartGame();
    race.ClearSounds();
    // Capturing starts before GameOver so that no line logged by the panel can be missed.
    eng::LogCapture log;
    s.GameOver();
    EXPECT_FALSE(s.gameInUi->activeSelf());
    EXPECT_TRUE(s.GameOverUi->activeSelf());
    EXPECT_EQ(race.Plays("LosePop"), 1);
    sb::GameOverUi& lose = *s.GameOverUi->GetComponent<sb::GameOverUi>();

    float t = 0;
    // Waits for an object to appear and returns the total time since GameOver, because t adds up
    // over the calls. On a timeout Until gives -1, which fails the check inside.
    auto at = [&](const eng::Handle<eng::GameObject>& h, float within) {
        const float d = race.Until([&] { return h->activeSelf(); }, within);
        EXPECT_GE(d, 0);
        return t += d;
    };
    EXPECT_NEAR(at(lose.GameOver, 2), 1.0f, 0.04f);
    // Checked in the very frame the title appears, so the parts must come one after another and
    // not together.
    EXPECT_FALSE(lose.Btn_NextLv->activeSelf());
    at(lose.Btn_NextLv, 2);
    EXPECT_TRUE(lose.GameOverHuman->activeSelf()) << "with the next-level button";
    // The line must be absent when the button appears and present 0.6 s later, which ties it to a
    // delay after the button and not to the button itself.
    EXPECT_FALSE(log.Contains("RUN 3"));
    race.Run(0.6f);
    EXPECT_TRUE(log.Contains("RUN 3"));
    EXPECT_FALSE(lose.Btn_Nothanks->activeSelf());
    // Both start outside the expected range, so the first sampled scale replaces each of them.
    float low = 2, high = 0;
    for (int i = 0; i < 90; ++i) {
        race.test.Frame();
        const float scale = lose.Btn_NextLv->transform().localScale().x;
        low = std::min(low, scale);
        high = std::max(high, scale);
    }
    // The peak alone would also fit a button that grows once and stays big; the low bound shows
    // that the scale was also well under the peak during the sampling.
    EXPECT_NEAR(high, 1.05f, 0.01f);
    EXPECT_LT(low, 1.03f) << "it pulses back and forth";
    EXPECT_GE(race.Until([&] { return lose.Btn_Nothanks->activeSelf(); }, 1), 0)
        << "2 s after the pulse starts";
}

TEST(ScreenTest, NextLevelButtonGoesOnWhetherTheVideoEndsOrIsClosed) {
    // Both ways of closing the video share the same expectations: the player moves on with the
    // same money and level either way.
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        UiRace race("nextlv", 2, 2);
        std::vector<std::string> events;
        sb::AnalyticsEvents::SetSink([&](const std::string& name, const auto&) {
            // rfind with position 0 can match only at the start of the name, so this is a prefix
            // test that drops all other events.
            if (name.rfind("WATCHADS", 0) == 0) events.push_back(name);
        });
        ASSERT_TRUE(race.Enter());
        // The winnings of the race just run; they must turn up as the starting money of the next
        // map below.
        race.game().doladWin = 600;
        race.screens().GameOver();
        // Gives the lose panel time to bring in its title, at about 1 s, and then the next-level
        // button that is pressed here.
        race.Run(1.5f);
        auto* next = race.screens().GameOverUi->transform().Find("Card/Btn_NextLv");
        ASSERT_NE(next, nullptr);
        ASSERT_TRUE(next->gameObject().GetComponent<eng::Button>()->Click());
        // The press alone does not leave the race scene; the money, level and event are checked
        // once the video has closed.
        EXPECT_EQ(race.activeName(), "Playing");
        race.ads().CloseRewarded(watched);
        sb::AnalyticsEvents::SetSink({});
        EXPECT_EQ(sb::Pref::GetMoneyMapStart(), 600);
        EXPECT_EQ(sb::Pref::GetCurrentLevel(), 3);
        EXPECT_EQ(events, std::vector<std::string>{"WATCHADS_NEXTLV_3"}) << "named after the new level";
        // The new scene needs a frame to come up. screens() looks the instance up again on each
        // call, so the label read next belongs to the new screen, not to the one that was pressed.
        race.test.Frame();
        EXPECT_EQ(race.screens().Leveltxt->text, "LEVEL 3");
    }
}

TEST(ScreenTest, TryAgainAndReplayReloadTheSameLevelThroughTheInterstitialGate) {
    UiRace race("again", 3, 3);
    std::vector<std::string> events;
    sb::AnalyticsEvents::SetSink([&](const std::string& name, const auto&) {
        if (name.rfind("BTN_", 0) == 0) events.push_back(name);
    });
    ASSERT_TRUE(race.Enter());
    race.screens().GameOver();
    // The second button is the last part of the panel to come, well after the next-level button,
    // hence the longer wait than in the test above.
    race.Run(4.0f);
    // By id: the new scene's controller may well take the old one's freed memory.
    uint64_t first = sb::GameController::ins->InstanceId();
    auto* again = race.screens().GameOverUi->transform().Find("Card/Btn_Nothanks");
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(again->gameObject().GetComponent<eng::Button>()->Click()) << "the second button tries again";
    // The press must also have gone through the interstitial gate, which leaves this flag set.
    EXPECT_TRUE(sb::RunInter::ins->CheckFirst);
    sb::AnalyticsEvents::SetSink({});
    EXPECT_EQ(events, std::vector<std::string>{"BTN_TRYAGAIN_3"});
    // The frame lets the reload happen; Enter then brings the fresh scene to its started state, as
    // for the first race.
    race.test.Frame();
    ASSERT_TRUE(race.Enter());
    EXPECT_NE(sb::GameController::ins->InstanceId(), first);
    // The display number and the template number are saved separately, and a retry must leave both
    // alone.
    EXPECT_EQ(sb::Pref::GetCurrentLevel(), 3);
    EXPECT_EQ(sb::Pref::GetLevel(), 3);

    // Taken again because the first reload already replaced the controller; comparing with the
    // older id would pass even if replay did nothing.
    first = sb::GameController::ins->InstanceId();
    race.ui().Btn_RePlay();
    race.test.Frame();
    ASSERT_TRUE(race.Enter());
    EXPECT_NE(sb::GameController::ins->InstanceId(), first) << "the race scene again";
    EXPECT_EQ(race.active()->buildIndex(), 1);
}

TEST(ScreenTest, FlyingCoinPopsFromNothingAtHomeEachTimeItIsShown) {
    testing_support::TestEngine t("coin");
    sb::GetCoinUi* coin = nullptr;
    eng::GameObject* holder = nullptr;
    t.LoadScene("Coin", [&](eng::Scene& s) {
        eng::GameObject& target = s.CreateObject("Target");
        target.transform().setPosition({100, 50, 0});
        holder = &s.CreateObject("Holder");
        // The parent is off while the coin is built and given its target, so the coin is first on
        // show when round 0 switches the holder on.
        holder->SetActive(false);
        eng::GameObject& c = s.CreateObject("Coin", &holder->transform());
        c.transform().setPosition({10, 0, 0});
        c.transform().setLocalScale(glm::vec3(0.0f));
        coin = &c.AddComponent<sb::GetCoinUi>();
        coin->target = &target;
    });
    eng::Transform& ct = coin->transform();
    // The second round repeats every check, so anything the first flight left behind, such as a
    // wrong home position or scale, would show.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        holder->SetActive(false);
        holder->SetActive(true);
        // The coin clears its own active flag when it lands, so in round 1 switching the holder on
        // would not be enough to show it.
        ct.gameObject().SetActive(true);
        // The checkpoints fall at 0.25 s while it grows, 0.75 s when it is full size and moving,
        // and 1.05 s when the flight is over.
        t.Run(0.25f);
        EXPECT_GT(ct.localScale().x, 0.1f);
        EXPECT_LT(ct.localScale().x, 1.0f);
        EXPECT_EQ(ct.position(), glm::vec3(10, 0, 0)) << "it grows where it starts";
        t.Run(0.5f);
        EXPECT_EQ(ct.localScale().x, 1.0f);
        EXPECT_GT(ct.position().x, 10.0f) << "on its way";
        t.Run(0.3f);
        EXPECT_FALSE(ct.gameObject().activeSelf()) << "hidden at the end of the flight";
        // Going home and shrinking to zero is what lets the next showing start from the same
        // state.
        EXPECT_EQ(ct.position(), glm::vec3(10, 0, 0));
        EXPECT_EQ(ct.localScale(), glm::vec3(0.0f));
    }
}

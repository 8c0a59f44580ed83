// The lucky wheel: its spin animation against its pointer, the lucky panel's sequence and count-up, and
// what each way out of the panel pays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/ui/WheelLucky.h"
#include "game/ui/WheelLuckyUi.h"
#include "game/ui/WheelSpin.h"
#include "tests/game/ui/UiFixture.h"

using sb::WheelSpin;

namespace {

// Maps a pointer position u to the index of its slice by rounding down, so 0 up to just under 1
// gives 0 to kSegments - 1. A value of exactly 1 would give kSegments, one past the last slice.
int SegmentAt(float u) { return static_cast<int>(std::floor(u * WheelSpin::kSegments)); }

}  // namespace

// Walking the pointer through one cycle finds a slot entry exactly where the animation calls X2, X3 or X5,
// with the multiplier of the slot entered.
TEST(WheelLuckyTest, SpinCallsEachMultiplierAsThePointerEntersItsSlot) {
    const auto controller = WheelSpin::Controller();
    // The reference points into the controller's states, so the controller must stay alive for as
    // long as the clip is read.
    const eng::AnimationClip& spin =
        controller->states()[static_cast<size_t>(controller->Select({{"status", 0}}))].clip;
    EXPECT_TRUE(spin.loop);
    EXPECT_EQ(spin.duration, WheelSpin::kCycle);

    std::vector<std::pair<float, std::string>> entries;
    // An entry is noticed at the first sample after it happens, so the recorded time can be late
    // by up to one step of 0.0005 s. The comparison below therefore allows two steps, 0.001 s.
    constexpr float kStep = 0.0005f;
    // Starting at kStep rather than 0 gives the first pass a valid previous sample at time 0.
    for (float t = kStep; t < WheelSpin::kCycle; t += kStep) {
        const int before = SegmentAt(WheelSpin::PointerAt(t - kStep)),
                  now = SegmentAt(WheelSpin::PointerAt(t));
        const int m = WheelSpin::MultiplierAt(WheelSpin::PointerAt(t));
        // Both conditions matter: the slice must have changed, and the new slice must pay
        // something. Staying inside a slot, or moving onto a slice with multiplier 0, records
        // nothing.
        if (now != before && m > 0) entries.emplace_back(t, "X" + std::to_string(m));
    }
    // The sizes must match before the loop, since it indexes the clip's events with the entries'
    // index.
    ASSERT_EQ(entries.size(), spin.events.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_NEAR(spin.events[i].time, entries[i].first, 2 * kStep) << "event " << i;
        EXPECT_EQ(spin.events[i].function, entries[i].second) << "event " << i;
    }
    EXPECT_GT(spin.events.front().time, 0) << "the pointer starts on a rim: nothing is won at once";
    EXPECT_EQ(WheelSpin::MultiplierAt(0.5f), 5);
    EXPECT_EQ(WheelSpin::MultiplierAt(0.01f), 0);
    // The state chosen by status 1 is the stopped wheel. Without events in its clip, nothing can
    // change the offered amount once the player has pressed claim.
    const auto stop = controller->Select({{"status", 1}});
    EXPECT_TRUE(controller->states()[static_cast<size_t>(stop)].clip.events.empty());
}

namespace {

// A won race on display level 7 (reward 700) with the lucky panel opened, as 5 s after the finish.
struct LuckyRace : UiRace {
    LuckyRace() : UiRace("lucky", 7, 1) {
        // Leaving the panel loads the scene called MiniGame, and the tests only look at the active
        // scene's name. A scene holding a single object is enough for that.
        test.engine->scenes().Register("MiniGame",
                                       [](eng::Scene& s) { s.CreateObject("MiniGame stand-in"); });
    }
    // Enters the race and puts it in the state a win leaves behind. The reward is stored before
    // the panel is activated, so it is in place when the panel's sequence starts. False means that
    // the race was not entered or the panel has no sequence component, and callers must stop there
    // because sequence is then null.
    bool Open() {
        if (!Enter()) return false;
        game().doladWin = sb::GameController::RewardOf(7);
        screens().gameInUi->SetActive(false);
        screens().UiLucky->SetActive(true);
        sequence = screens().UiLucky->GetComponent<sb::WheelLuckyUi>();
        return sequence != nullptr;
    }
    // Looks at the whole parent chain, so a part whose own flag is on still counts as hidden while
    // its panel is off. An empty handle also counts as hidden.
    bool Shown(const eng::Handle<eng::GameObject>& h) const { return h && h->activeInHierarchy(); }
    // Dereferences sequence, so it may only be used after Open() has returned true.
    eng::Button& claim() const { return *sequence->Btn_WatchAds->GetComponent<eng::Button>(); }
    sb::WheelLuckyUi* sequence = nullptr;
};

}  // namespace

TEST(WheelLuckyTest, PanelShowsPlaceRewardWheelAndDeclineInTurn) {
    LuckyRace race;
    ASSERT_TRUE(race.Open());
    sb::WheelLuckyUi& s = *race.sequence;
    float t = 0;
    // Runs until the object shows and returns the time since the panel opened, because each wait
    // is added to t. If IndexWin takes 0.4 s and CoinWin another 0.4 s, the second call returns
    // 0.8. The calls must follow the order of the sequence, and a wait that runs out comes back
    // negative and fails the check.
    auto at = [&](const eng::Handle<eng::GameObject>& h, float within) {
        const float d = race.Until([&] { return race.Shown(h); }, within);
        EXPECT_GE(d, 0);
        return t += d;
    };
    EXPECT_NEAR(at(s.IndexWin, 1), 0.4f, 0.04f);
    EXPECT_NEAR(at(s.CoinWin, 1), 0.8f, 0.04f);
    // The count-up: whole numbers going up, ending exactly on the reward.
    std::vector<std::string> shown;
    // The text is read before each frame, so shown[0] is what stands there as the coin row appears
    // and shown[1] is the text one frame later.
    for (int i = 0; i < 70; ++i) {
        shown.push_back(s.Txt_DoladWIn->text);
        race.test.Frame();
    }
    EXPECT_EQ(s.Txt_DoladWIn->text, "+ 700");
    // Starting below zero lets a first text of "+ 0" pass the not-falling check.
    int last = -1;
    for (const std::string& text : shown) {
        // Searching backwards from position 0 can only match at the start, which makes this a
        // prefix test. It has to stop the test on failure, since the next line cuts off those two
        // characters and parses the rest.
        ASSERT_EQ(text.rfind("+ ", 0), 0u) << text;
        const int n = std::stoi(text.substr(2));
        EXPECT_GE(n, last);
        last = n;
    }
    EXPECT_LT(std::stoi(shown[1].substr(2)), 700) << "it counts";
    // The 70 frames were stepped directly and not through at(), so their time is added by hand to
    // keep the later total right.
    t += 70 * UiRace::kDt;
    EXPECT_TRUE(race.Shown(s.WheelLucky)) << "wheel at 1.4 s";
    EXPECT_TRUE(race.Shown(s.Btn_WatchAds));
    EXPECT_FALSE(race.Shown(s.Btn_NoThanks));
    EXPECT_NEAR(at(s.Btn_NoThanks, 3), 3.6f, 0.04f) << "2 s after Run4";
}

TEST(WheelLuckyTest, ClaimPaysTheSlotUnderThePointerOnlyForAWatchedVideo) {
    struct Case {
        int multiplier;  // 0: pressed before the pointer reached a slot
        bool watched;
    };
    // A new race is built for each case. The last one expects a balance of 0 although earlier ones
    // were paid, so no money may carry over.
    for (const Case c : std::vector<Case>{{0, true}, {2, true}, {3, true}, {5, true}, {5, false}}) {
        SCOPED_TRACE("x" + std::to_string(c.multiplier) + (c.watched ? " watched" : " closed early"));
        LuckyRace race;
        ASSERT_TRUE(race.Open());
        sb::WheelLuckyUi& s = *race.sequence;
        ASSERT_GE(race.Until([&] { return race.Shown(s.WheelLucky); }, 2), 0);
        if (c.multiplier > 0) {
            // The wheel keeps its current offer in DoladCoin, the reward times the slot's
            // multiplier, so x5 on 700 is met when it reads 3500. With multiplier 0 the wait is
            // skipped and the claim is pressed as soon as the wheel shows.
            ASSERT_GE(race.Until([&] { return sb::WheelLucky::ins->DoladCoin == 700 * c.multiplier; }, 3), 0);
        }
        ASSERT_TRUE(race.claim().Click());
        ASSERT_TRUE(race.ads().rewardedShowing());
        race.Run(0.5f);
        // The pointer is sampled twice, half a second apart, while the video is showing. A wheel
        // still turning would give a different x the second time.
        const float pointer = s.WheelLucky->transform().Find("Pointer")->localPosition().x;
        race.Run(0.5f);
        EXPECT_EQ(sb::WheelLucky::ins->DoladCoin, 700 * c.multiplier) << "the wheel has stopped";
        EXPECT_EQ(s.WheelLucky->transform().Find("Pointer")->localPosition().x, pointer);
        // The button still takes the press. That it does not lead to a second payment is checked
        // by the balance at the end.
        EXPECT_TRUE(race.claim().Click()) << "a second press";
        // Clearing here makes sure that a Claim sound found later was played after the video
        // closed, not by the presses above.
        race.ClearSounds();
        race.ads().CloseRewarded(c.watched);
        if (!c.watched) {
            // 1.5 s is longer than the 1 s a paid claim waits before it changes the scene, so a
            // wrongly started exit would be visible by now.
            race.Run(1.5f);
            EXPECT_TRUE(race.screens().UiLucky->activeSelf()) << "nothing granted, the panel stays";
            EXPECT_EQ(sb::Pref::GetMoneyMapStart(), 0);
            EXPECT_EQ(race.activeName(), "Playing");
            continue;
        }
        EXPECT_EQ(sb::Pref::GetMoneyMapStart(), 700 * c.multiplier);
        EXPECT_EQ(race.game().doladWin, 700 * c.multiplier);
        EXPECT_FALSE(race.screens().UiLucky->activeSelf());
        // Each matching event overwrites the flag, so the last Claim one-shot decides, and it must
        // have been audible and not just requested.
        bool claimHeard = false;
        for (const eng::AudioEvent& e : race.test.engine->audio().events())
            if (e.clip == "Claim" && e.action == eng::AudioEvent::OneShot) claimHeard = e.audible();
        EXPECT_TRUE(claimHeard);
        // The two runs bracket the 1 s delay: at 0.9 s the race scene must still be active, and at
        // 1.05 s the next one.
        race.Run(0.9f);
        EXPECT_EQ(race.activeName(), "Playing");
        race.Run(0.15f);
        EXPECT_EQ(race.activeName(), "MiniGame") << "the next level 1 s after the claim";
        EXPECT_EQ(sb::Pref::GetMoneyMapStart(), 700 * c.multiplier) << "paid once";
    }
}

TEST(WheelLuckyTest, DeclinePaysThePlainReward) {
    LuckyRace race;
    ASSERT_TRUE(race.Open());
    sb::WheelLuckyUi& s = *race.sequence;
    ASSERT_GE(race.Until([&] { return race.Shown(s.Btn_NoThanks); }, 4), 0);
    // Makes the payment check below meaningful: with the wheel standing at, say, 1400, a balance
    // of 700 can only come from the plain reward.
    EXPECT_GT(sb::WheelLucky::ins->DoladCoin, 700) << "the wheel offered more";
    ASSERT_TRUE(s.Btn_NoThanks->GetComponent<eng::Button>()->Click());
    // No frame runs between the click and this check, so the money must be paid inside the click
    // itself. The scene then changes by the next frame, without the claim's 1 s wait.
    EXPECT_EQ(sb::Pref::GetMoneyMapStart(), 700);
    race.test.Frame();
    EXPECT_EQ(race.activeName(), "MiniGame");
}

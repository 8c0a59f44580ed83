// The start screen and the start sequence: which buttons a level shows, the reels, the count-down and the
// moments the race and the vehicle buttons start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/player/MoveController.h"
#include "game/services/AnalyticsEvents.h"
#include "game/ui/ManagerRandomRotation.h"
#include "tests/game/ui/UiFixture.h"

namespace {

// Follows the start of a race on the game clock and checks when each step happens. Level 1 snaps
// the reels to rest and counts down at once; later levels spin three reels first, and the
// count-down overlaps the last one. In both, the racer is released first and the vehicle buttons
// follow 0.2 s later. The two start sequence tests add up waits from the press of START, so each
// moment is searched for only after the one before it, and the order of the steps is checked along
// with the times.
constexpr float kTol = 0.04f;  // a couple of frames

// The handle is tested first, so a button that is not set counts as not usable instead of being
// dereferenced.
bool Interactable(const eng::Handle<eng::Button>& b) { return b && b->interactable; }

float MusicVolume() { return sb::AudioManager::instance->audioSource1->volume(); }

}  // namespace

TEST(UiStartTest, ThirdButtonFromLevelTwoUpgradesFromLevelFour) {
    struct Case {
        int display;
        bool third, upgrades;
    };
    // Only the displayed level varies while the template stays 2, so any difference in the buttons
    // comes from the displayed number.
    for (const Case c :
         std::vector<Case>{{1, false, false}, {2, true, false}, {3, true, false}, {4, true, true}}) {
        SCOPED_TRACE("display level " + std::to_string(c.display));
        UiRace race("buttons", c.display, 2);
        ASSERT_TRUE(race.Enter());
        sb::EventUi& ui = race.ui();
        // Level follows the displayed number and currentLevel the template; they are equal only in
        // the second case.
        EXPECT_EQ(ui.Level, c.display);
        EXPECT_EQ(ui.currentLevel, 2);
        EXPECT_EQ(ui.button3->activeSelf(), c.third);
        EXPECT_EQ(ui.UpgradeUi->activeSelf(), c.upgrades);
        EXPECT_EQ(race.screens().Leveltxt->text, "LEVEL " + std::to_string(c.display));
        EXPECT_TRUE(race.screens().startGameUi->activeSelf());
        EXPECT_FALSE(race.screens().gameInUi->activeSelf());
        EXPECT_FALSE(Interactable(ui.btn1)) << "vehicle buttons wait for the race";
    }
}

TEST(UiStartTest, LevelOneSnapsTheReelsAndStartsAfterThreeAndAHalfSeconds) {
    UiRace race("level1", 1, 1);
    std::vector<std::string> events;
    // Installed before the scene is entered so that early level events are caught too; the filter
    // keeps names with "_LEVEL_" anywhere in them.
    sb::AnalyticsEvents::SetSink([&](const std::string& name, const auto&) {
        if (name.find("_LEVEL_") != std::string::npos) events.push_back(name);
    });
    ASSERT_TRUE(race.Enter());
    sb::EventUi& ui = race.ui();
    sb::MoveController& player = race.player();
    race.Run(0.5f);
    // Half a second in, the racer must be held, or its release measured below would mean nothing.
    ASSERT_TRUE(player.isPause);
    // Moved away from rest by hand, so that the snap back to 0 can be seen.
    ui.Scrollbar[0]->setValue(1);
    ui.Scrollbar[1]->setValue(1);
    race.ClearSounds();

    ui.Btn_StartGame();
    EXPECT_EQ(race.Plays("Tap"), 1);
    EXPECT_EQ(race.Plays("TimeCD"), 1) << "the count-down sound at once";
    EXPECT_FALSE(ui.Btn_setting->activeSelf());
    EXPECT_FALSE(race.screens().startGameUi->activeSelf());
    EXPECT_TRUE(race.screens().gameInUi->activeSelf());
    EXPECT_EQ(ui.timesUpTxt->text, "3");
    EXPECT_TRUE(ui.timesUp->activeSelf());
    sb::AnalyticsEvents::SetSink({});
    EXPECT_EQ(events, (std::vector<std::string>{"START_LEVEL_1", "PLAY_LEVEL_1"}));

    float t = 0;
    // Adds each wait to t and returns the total, so the expected values below are seconds since
    // the press, not since the previous step.
    auto at = [&](const std::function<bool()>& pred, float within) {
        const float d = race.Until(pred, within);
        EXPECT_GE(d, 0) << "never happened";
        return t += d;
    };
    // Sets the starting total for the waits that follow: the time until both reels are back at 0.
    t = race.Until([&] { return ui.Scrollbar[0]->value() == 0 && ui.Scrollbar[1]->value() == 0; }, 1);
    EXPECT_LE(t, 2 * UiRace::kDt + 0.01f + 1e-4f) << "two reels snap to rest";
    EXPECT_EQ(ui.Scroll1, 0);
    // Three counts of about a second lead to "Start". The tolerance is three times the usual, 0.12
    // s, to leave room for each count ending a little late.
    EXPECT_NEAR(at([&] { return ui.timesUpTxt->text == "Start"; }, 4), 3.0f, 3 * kTol);
    EXPECT_TRUE(ui.Btn_replay->activeSelf()) << "shown with \"Start\"";
    // The race begins half a second after "Start" appears; on later levels that gap is a full
    // second.
    EXPECT_NEAR(at([&] { return !player.isPause; }, 2), 3.5f, kTol);
    EXPECT_FALSE(Interactable(ui.btn1));
    EXPECT_NEAR(at([&] { return Interactable(ui.btn1); }, 1), 3.7f, kTol);
    EXPECT_TRUE(Interactable(ui.btn2));

    // On this level the reels make no sound: neither the spin nor the stop was played since the
    // sounds were cleared.
    EXPECT_EQ(race.Plays("ting"), 0);
    EXPECT_EQ(race.Plays("spin"), 0);
    EXPECT_EQ(MusicVolume(), 1.0f) << "level 1 keeps the music";
    // Long enough for the count-down to fade out and end; the label keeps its last text and only
    // the group turns transparent.
    race.Run(1.5f);
    EXPECT_EQ(ui.index, -1) << "the count-down ends after \"Start\"";
    EXPECT_EQ(ui.timesUpGroup->alpha, 0);
    EXPECT_EQ(ui.timesUpTxt->text, "Start");
}

TEST(UiStartTest, LaterLevelsSpinThreeReelsThenCountDownAndRaceAtSeven) {
    UiRace race("level2", 2, 2);
    ASSERT_TRUE(race.Enter());
    sb::EventUi& ui = race.ui();
    sb::MoveController& player = race.player();
    race.ClearSounds();
    ui.Btn_StartGame();
    // Unlike level 1, the press does not start the count-down sound; that comes 3 s later, during
    // the spin.
    EXPECT_EQ(race.Plays("TimeCD"), 0);

    // Each moment, measured from the press, as the frames go by.
    float t = 0;
    auto at = [&](const std::function<bool()>& pred, float within) {
        const float d = race.Until(pred, within);
        EXPECT_GE(d, 0) << "never happened";
        t += d;
        return t;
    };
    // The third reel is first set to its far end, which marks the set-up of the spin before its
    // sound at 0.5 s.
    at([&] { return ui.Scrollbar[2]->value() == 1; }, 0.2f);
    EXPECT_NEAR(t, 0.1f, kTol);
    EXPECT_NEAR(at([&] { return race.Plays("spin") == 1; }, 1), 0.5f, kTol);
    // The reels come to rest 0.7 s apart, at 2.1, 2.8 and 3.5 s, each with one "ting".
    EXPECT_NEAR(at([&] { return ui.Scrollbar[0]->value() == 0; }, 3), 2.1f, kTol);
    EXPECT_EQ(race.Plays("ting"), 1);
    EXPECT_GT(ui.Scrollbar[1]->value(), 0);
    EXPECT_NEAR(at([&] { return ui.Scrollbar[1]->value() == 0; }, 1), 2.8f, kTol);
    // The count-down starts while the third reel is still turning, half a second before that reel
    // stops.
    EXPECT_NEAR(at([&] { return race.Plays("TimeCD") == 1; }, 1), 3.0f, kTol);
    EXPECT_EQ(ui.timesUpTxt->text, "3");
    // Read before the last reel rests, so that the silence checked below is tied to that reel.
    EXPECT_GT(MusicVolume(), 0);
    EXPECT_NEAR(at([&] { return ui.Scrollbar[2]->value() == 0; }, 1), 3.5f, kTol);
    EXPECT_EQ(race.Plays("ting"), 3);
    EXPECT_EQ(MusicVolume(), 0.0f) << "the third reel silences the music";
    EXPECT_EQ(ui.managerRandomRotations[2]->img.front()->color, glm::vec4(0.0f));

    EXPECT_NEAR(at([&] { return ui.timesUpTxt->text == "2"; }, 2), 4.0f, 2 * kTol);
    EXPECT_NEAR(at([&] { return ui.timesUpTxt->text == "Start"; }, 3), 6.0f, 3 * kTol);
    EXPECT_TRUE(player.isPause);
    // "Start" stays up for a second before the racer is let go: 6.0 + 1.0 = 7.0 s.
    EXPECT_NEAR(at([&] { return !player.isPause; }, 2), 7.0f, kTol);
    EXPECT_FALSE(Interactable(ui.btn3));
    EXPECT_NEAR(at([&] { return Interactable(ui.btn3); }, 1), 7.2f, kTol);
}

TEST(UiStartTest, ProgressBarsFirstMoveAtThreeAndAHalfSecondsThenEveryHalfSecond) {
    UiRace race("slider", 1, 1);
    ASSERT_TRUE(race.Enter());
    sb::EventUi& ui = race.ui();
    // The bar shows the distance covered divided by this length, so it must be a real, long track
    // for the fractions below to mean anything.
    ASSERT_GT(ui.distance, 500);
    eng::GameObject& player = *ui.GameRun[0];
    // The runner runs from 0.2 s on (its start pause comes at 0.1 s); the scene started two frames before.
    race.Run(0.2f);
    // Called directly, without START, so no reels or count-down come before the run.
    race.game().PlayGame();
    auto progress = [&] { return (player.transform().position().z - ui.PosStart) / ui.distance; };
    // The wait alone would be about 3.27 s; adding the 0.2 s already run and the two frames of
    // entering gives the time since the scene started.
    const float first = race.Until([&] { return ui.slider[0]->value() > 0; }, 4) + 0.2f + 2 * UiRace::kDt;
    EXPECT_NEAR(first, 3.5f, kTol);
    EXPECT_NEAR(ui.slider[0]->value(), progress(), 0.002f);
    const float shown = ui.slider[0]->value();
    // Still inside the half-second interval, so the bar holds its old value while the racer moves
    // on.
    race.Run(0.4f);
    EXPECT_EQ(ui.slider[0]->value(), shown) << "not refreshed every frame";
    EXPECT_GT(progress(), shown);
    // 0.4 + 0.15 = 0.55 s is just past the next refresh. The racer has run a little further since
    // then, hence the wider tolerance than after the first one.
    race.Run(0.15f);
    EXPECT_GT(ui.slider[0]->value(), shown);
    EXPECT_NEAR(ui.slider[0]->value(), progress(), 0.01f);
}

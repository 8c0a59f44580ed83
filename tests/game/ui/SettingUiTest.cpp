// The settings switches: state from the knob's side, the slide with presses ignored, saving and applying.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/player/MoveController.h"
#include "game/ui/SettingUi.h"
#include "support/TestEngine.h"
#include "tests/game/ui/UiFixture.h"

namespace {

// A settings panel alone with the audio manager, its knobs laid out at `x`.
struct Panel {
    // Checks the settings switches, first on a bare panel with just the audio manager, then in a
    // full race where the racer has a sound source of its own. A switch's state is visible in four
    // places that must agree once it is at rest: the side its knob is on, its flag, the saved
    // value and the mute of its audio source. A press starts the slide, and the flag, saving and
    // muting are checked after the knob arrives. The preferences are opened before the scene
    // loads, because the switches take their first state from them.
    explicit Panel(float x) {
        sb::Pref::Open(t.dataDir);
        t.LoadScene("Settings", [&](eng::Scene& s) {
            sb::AudioManager::Create(s);
            eng::GameObject& music = s.CreateObject("Music knob");
            // The differing heights tell the knobs apart and make a sign change in y visible.
            music.transform().setLocalPosition({x, 5, 0});
            eng::GameObject& sfx = s.CreateObject("Sfx knob");
            sfx.transform().setLocalPosition({x, -5, 0});
            ui = &s.CreateObject("SettingUi").AddComponent<sb::SettingUi>();
            ui->Click1 = &music;
            ui->Click2 = &sfx;
        });
    }
    // A destructor's body runs before the members are destroyed, so the preferences close while
    // the test engine still exists.
    ~Panel() { sb::Pref::Close(); }
    glm::vec3 Knob(int k) const { return (k == 1 ? ui->Click1 : ui->Click2)->transform().localPosition(); }
    const eng::AudioSource& Music() const { return *sb::AudioManager::instance->audioSource1; }
    const eng::AudioSource& Effects() const { return *sb::AudioManager::instance->audioSource2; }

    testing_support::TestEngine t{"settings"};
    sb::SettingUi* ui = nullptr;
};

}  // namespace

TEST(SettingUiTest, FirstRunHasBothSwitchesOnAndMovesKnobsLaidOutOff) {
    // The knobs start on the off side although nothing saved says off, so the panel has to move
    // them itself.
    Panel p(-60);
    EXPECT_TRUE(p.ui->SetMussic);
    EXPECT_TRUE(p.ui->SetSfx);
    // Only x changes at start-up, from (-60, 5, 0) to (60, 5, 0); a slide, by contrast, negates y
    // as well.
    EXPECT_EQ(p.Knob(1), glm::vec3(60, 5, 0));
    EXPECT_EQ(p.Knob(2), glm::vec3(60, -5, 0));
    EXPECT_FALSE(p.Music().mute());
    EXPECT_FALSE(p.Effects().mute());
}

TEST(SettingUiTest, PressSlidesOnceInPointTwoSecondsThenSavesAndApplies) {
    Panel p(60);
    p.ui->Btn_Mussic();
    EXPECT_TRUE(p.ui->CheckClick1);
    p.t.Run(0.1f);
    p.ui->Btn_Mussic();  // ignored: still sliding
    EXPECT_GT(p.Knob(1).x, -60);
    EXPECT_LT(p.Knob(1).x, 60);
    EXPECT_EQ(sb::Pref::GetMussic(), 1) << "saved only when the knob arrives";
    // 0.1 + 0.15 = 0.25 s, just past the 0.2 s slide.
    p.t.Run(0.15f);
    EXPECT_FALSE(p.ui->CheckClick1);
    EXPECT_EQ(p.Knob(1), glm::vec3(-60, -5, 0)) << "the whole position is mirrored";
    EXPECT_FALSE(p.ui->SetMussic);
    EXPECT_EQ(sb::Pref::GetMussic(), 0);
    EXPECT_TRUE(p.Music().mute());
    EXPECT_FALSE(p.Effects().mute()) << "the other switch is untouched";
    // Had the press made during the slide been queued, the knob would be back on the other side by
    // now.
    p.t.Run(0.3f);
    EXPECT_EQ(p.Knob(1).x, -60) << "slid once";

    // The way back starts from the off state, so this covers the other direction of flag, saved
    // value and mute.
    p.ui->Btn_Mussic();
    p.t.Run(0.25f);
    EXPECT_TRUE(p.ui->SetMussic);
    EXPECT_EQ(sb::Pref::GetMussic(), 1);
    EXPECT_FALSE(p.Music().mute());
}

TEST(SettingUiTest, EffectsOffAlsoMutesTheRacerAndIsReadBackNextRace) {
    UiRace race("sfx", 2, 2);
    ASSERT_TRUE(race.Enter());
    // The component sits on the same object as the screens; ui().SettingUi further down is the
    // panel object that gets shown and hidden, despite the like name.
    auto* settings = race.screens().GetComponent<sb::SettingUi>();
    ASSERT_NE(settings, nullptr);
    race.ui().SettingOn();
    EXPECT_TRUE(race.ui().SettingUi->activeSelf());
    // Without this the mute check after the press could pass on a racer that was silent from the
    // start.
    ASSERT_FALSE(race.player().au->mute());
    settings->Btn_Sfx();
    race.Run(0.25f);
    EXPECT_EQ(sb::Pref::GetSfx(), 0);
    EXPECT_TRUE(race.player().au->mute()) << "the racer's own sounds";
    EXPECT_TRUE(sb::AudioManager::instance->audioSource2->mute());
    race.ui().SettingOff();
    EXPECT_FALSE(race.ui().SettingUi->activeSelf());

    // The reload replaces the scene on the next frame, so settings must not be used after it; the
    // component is looked up again below.
    race.game().TryAgian();
    race.test.Frame();
    ASSERT_TRUE(race.Enter());
    auto* again = race.screens().GetComponent<sb::SettingUi>();
    EXPECT_FALSE(again->SetSfx);
    EXPECT_LT(again->Click2->transform().localPosition().x, 0) << "the knob shows off";
    // The music switch was never pressed and must still rest on the on side.
    EXPECT_GT(again->Click1->transform().localPosition().x, 0);
    // The new racer is muted with no press in this race, so the saved value reached it as well as
    // the switch.
    EXPECT_TRUE(race.player().au->mute());
}

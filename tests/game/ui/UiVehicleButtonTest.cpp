// The vehicle buttons (change, click block, cool-down overlays, keys) and the upgrade buttons' block.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/player/MoveController.h"
#include "tests/game/ui/UiFixture.h"

namespace {

// Presses the vehicle and upgrade buttons in a race scene and checks how long each press blocks
// the next. A vehicle change sets two timers going: a 0.7 s block on further changes, and overlays
// that take 1 s to empty. Keys must obey the same rules as clicks. The upgrade buttons are checked
// with a probe component that counts what they send, so no real upgrade has to happen.
float Fill(const sb::EventUi& ui, int k) { return ui.Images[static_cast<size_t>(k)]->fillAmount(); }

// Takes the upgrade operations the upgrade buttons send.
struct UpgradeProbe : eng::Component {
    int calls[3] = {0, 0, 0};
    void Awake() override {
        // The names count from 1 and the array from 0: "Btn_UpdateVehicle2" adds to calls[1]. k is
        // captured by value, so each operation keeps its own index.
        for (int k = 0; k < 3; ++k)
            RegisterOperation("Btn_UpdateVehicle" + std::to_string(k + 1), [this, k] { ++calls[k]; });
    }
};

}  // namespace

// Level 2 gives "Human 0", "Car 1", "Helicopter 2"; the racer starts as "Human 0".
TEST(UiVehicleButtonTest, ChangesBlockOtherPressesForPointSevenSecondsAndEmptyTheOverlays) {
    UiRace race("vehicle", 2, 2);
    ASSERT_TRUE(race.Enter());
    sb::EventUi& ui = race.ui();
    sb::MoveController& player = race.player();
    ASSERT_EQ(sb::Pref::GetVehiclePref(), "Human 0");
    EXPECT_EQ(ui.LabelOf(3), "Helicopter 2");
    race.ClearSounds();

    // Choosing the vehicle already in use gives only the tap: no change, no block and no
    // cool-down.
    ui.Btn_click1();  // the vehicle in use
    EXPECT_EQ(race.Plays("Tap"), 1);
    EXPECT_TRUE(ui.setClick);
    EXPECT_EQ(player.NewVehicle, 0);
    race.Run(0.2f);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Fill(ui, k), 0) << "no cool-down";

    ui.Btn_click2();
    EXPECT_EQ(player.NewVehicle, 1) << "the racer turns into the car";
    EXPECT_FALSE(ui.setClick);
    // All three overlays fill, not just that of the pressed button, since the block holds for
    // every vehicle.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Fill(ui, k), 1);
    race.Run(0.3f);
    ui.Btn_click3();  // 0.3 s later: only the tap
    // One tap for each of the three presses, the refused one included.
    EXPECT_EQ(race.Plays("Tap"), 3);
    EXPECT_EQ(player.NewVehicle, 1);
    EXPECT_GT(Fill(ui, 0), 0.5f);
    EXPECT_LT(Fill(ui, 0), 1.0f);
    EXPECT_EQ(Fill(ui, 0), Fill(ui, 2)) << "all three overlays empty together";

    // 0.3 + 0.42 = 0.72 s: the block is over while the overlays are still emptying, so a new
    // change is possible before they are clear.
    race.Run(0.42f);
    EXPECT_TRUE(ui.setClick) << "0.72 s after the change";
    EXPECT_GT(Fill(ui, 1), 0);
    race.Run(0.3f);
    EXPECT_EQ(Fill(ui, 1), 0) << "the overlays are empty 1 s after the change";
    ui.Btn_click3();
    EXPECT_EQ(player.NewVehicle, 2);
    EXPECT_EQ(Fill(ui, 0), 1);
}

TEST(UiVehicleButtonTest, KeysPressTheVehicleButtonsAndTheStartButton) {
    UiRace race("keys", 2, 2);
    ASSERT_TRUE(race.Enter());
    sb::EventUi& ui = race.ui();
    auto press = [&](SDL_Keycode key) { race.test.PressKey(key); };
    // The key goes through the button, which is not interactable yet, so it must do nothing.
    press(SDLK_2);
    EXPECT_EQ(race.player().NewVehicle, 0) << "vehicle buttons wait for the race";
    press(SDLK_SPACE);
    EXPECT_FALSE(race.screens().startGameUi->activeSelf()) << "Space pressed START";
    // The vehicle buttons become usable 7.2 s after START on this level; the extra 0.1 s leaves a
    // margin.
    race.Run(7.3f);
    ASSERT_TRUE(ui.btn2->interactable);
    press(SDLK_2);
    EXPECT_EQ(race.player().NewVehicle, 1);
    // Waits out the 0.7 s block left by the change to the car, or the next key would be ignored.
    race.Run(0.8f);
    press(SDLK_3);
    EXPECT_EQ(race.player().NewVehicle, 2);
}

TEST(UiVehicleButtonTest, UpgradeButtonIgnoresPressesForOnePointOneSeconds) {
    // Displayed level 4 is the first one that shows the upgrade buttons.
    UiRace race("upgrade", 4, 2);
    ASSERT_TRUE(race.Enter());
    sb::EventUi& ui = race.ui();
    auto& probe = race.screens().gameObject().AddComponent<UpgradeProbe>();
    // Points the buttons at the probe, so their named operations arrive there and are counted.
    ui.UpdateVehicle = &probe;
    ASSERT_TRUE(ui.UpgradeUi->activeSelf());

    ASSERT_TRUE(ui.Btn_Update[1]->Click());
    EXPECT_EQ(probe.calls[1], 1);
    EXPECT_FALSE(ui.Btn_Update[1]->interactable);
    // The block belongs to the pressed button alone; its neighbours stay usable.
    EXPECT_TRUE(ui.Btn_Update[0]->interactable);
    EXPECT_FALSE(ui.Btn_Update[1]->Click());
    // The limit of 1.1 s is bracketed: refused at 1.05 s, accepted at 1.15 s.
    race.Run(1.05f);
    EXPECT_FALSE(ui.Btn_Update[1]->Click());
    race.Run(0.1f);
    EXPECT_TRUE(ui.Btn_Update[1]->Click());
    // Four presses but two calls: the refused ones never reached the probe.
    EXPECT_EQ(probe.calls[1], 2);
    EXPECT_EQ(probe.calls[0] + probe.calls[2], 0);
}

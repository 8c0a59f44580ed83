// A whole level through the screens, headless: START by the keyboard, the vehicle buttons pressed by keys
// whenever another of the level's vehicles is faster on the ground ahead, the win, the lucky wheel stopped on
// x5 with the video watched, and the next level's start screen with the money saved.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/Pref.h"
#include "game/player/MoveController.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/ManagerAds.h"
#include "game/services/OfflineAdMediation.h"
#include "game/services/OfflineAppOpenAds.h"
#include "game/ui/CanvaManagers.h"
#include "game/ui/EventUi.h"
#include "game/ui/WheelLucky.h"
#include "game/vehicles/InforPlayer.h"
#include "support/RaceFixture.h"

using testing_support::RaceFixture;

namespace {

int IdOf(const std::string& label) { return label.empty() ? -1 : label.back() - '0'; }

// The key of the level's button whose vehicle is fastest on topography `topo`, or 0 when the vehicle in use
// is already the fastest.
SDL_Keycode BetterKey(const sb::EventUi& ui, int topo) {
    const sb::InforPlayer* info = sb::InforPlayer::Instance;
    if (!info || topo < 0) return 0;
    auto speed = [&](int id) {
        const auto& table = info->Speeds(id);
        return id >= 0 && topo < static_cast<int>(table.size()) ? table[static_cast<size_t>(topo)].speed : -1;
    };
    const int current = IdOf(sb::Pref::GetVehiclePref());
    int best = speed(current), key = 0;
    const SDL_Keycode keys[3] = {SDLK_1, SDLK_2, SDLK_3};
    for (int k = 1; k <= 3; ++k) {
        const int id = IdOf(ui.LabelOf(k));
        if (id >= 0 && speed(id) > best) {
            best = speed(id);
            key = keys[k - 1];
        }
    }
    return key;
}

}  // namespace

TEST(WinFlowTest, PlaysLevelOneToTheWinSpinsTheWheelAndSavesTheMoney) {
    RaceFixture race("winflow");
    ASSERT_TRUE(race.EnterRace());
    if (auto* house = dynamic_cast<sb::OfflineAppOpenAds*>(sb::AppOpenAdManager::ins->sdk.get()))
        house->Dismiss();
    race.test.Frame();
    auto press = [&](SDL_Keycode key) { race.test.PressKey(key); };
    sb::CanvaManagers& screens = *sb::CanvaManagers::ins;
    sb::EventUi& ui = *screens.GetComponent<sb::EventUi>();
    EXPECT_EQ(screens.Leveltxt->text, "LEVEL 1");

    press(SDLK_SPACE);
    ASSERT_FALSE(screens.startGameUi->activeSelf()) << "Space pressed START";
    sb::MoveController& player = race.player();
    int changes = 0;
    const bool won = race.RunUntil(
        [&] {
            if (player.IsWin) return true;
            if (ui.btn1->interactable && ui.setClick && !player.CheckWin)
                if (SDL_Keycode key = BetterKey(ui, sb::Pref::GetTopographicPref())) {
                    press(key);
                    ++changes;
                }
            return false;
        },
        150.0f);
    ASSERT_TRUE(won) << "stopped at z " << player.transform().position().z;
    EXPECT_GT(changes, 0) << "the level asks for another vehicle somewhere";
    ASSERT_EQ(race.game().indexWin, 1);
    const int reward = race.game().doladWin;
    EXPECT_EQ(reward, 600);

    ASSERT_TRUE(race.RunUntil([&] { return screens.UiLucky->activeSelf(); }, 6.0f));
    ASSERT_TRUE(race.RunUntil(
        [&] { return sb::WheelLucky::ins && sb::WheelLucky::ins->DoladCoin == 5 * reward; }, 8.0f));
    press(SDLK_SPACE);  // the claim button
    auto& ads = dynamic_cast<sb::OfflineAdMediation&>(*sb::ManagerAds::ins->sdk);
    ASSERT_TRUE(ads.rewardedShowing());
    ads.CloseRewarded(true);
    EXPECT_EQ(sb::Pref::GetMoneyMapStart(), 5 * reward);

    ASSERT_TRUE(race.RunUntil([&] { return sb::Pref::GetCurrentLevel() == 2; }, 1.5f));
    ASSERT_TRUE(race.EnterRace());
    EXPECT_EQ(sb::CanvaManagers::ins->Leveltxt->text, "LEVEL 2");
    EXPECT_TRUE(sb::CanvaManagers::ins->startGameUi->activeSelf());
    EXPECT_EQ(sb::Pref::GetLevel(), 2);
    EXPECT_EQ(sb::Pref::GetMoneyMapStart(), 3000) << "the money is saved";
}

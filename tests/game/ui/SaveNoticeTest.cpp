#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/DiskFaults.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/content/GameSetup.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/ui/CanvaManagers.h"
#include "game/ui/SaveNotice.h"
#include "support/TestEngine.h"

namespace {

struct Faults {
    Faults() { eng::DiskFaults::Install(); }
    ~Faults() { eng::DiskFaults::Clear(); }
};

// The game started on a data folder that already holds a saved game at display level 9.
struct SavedGame {
    SavedGame() {
        eng::Log::SetEcho(false);
        eng::SettingsStore saved(path());
        saved.SetInt(sb::Const::Level, 9);
        saved.SetInt(sb::Const::CurrentLv, 9);
        saved.SetInt(sb::Const::Coin, 40);
    }
    ~SavedGame() {
        test.engine->scenes().UnloadAll();
        setup.reset();
        eng::Log::SetEcho(true);
    }
    void Start() { setup = std::make_unique<sb::GameSetup>(*test.engine); }
    std::string path() const { return test.dataDir + "/settings.db"; }
    eng::Scene* active() const { return test.engine->scenes().activeScene(); }
    bool RunUntil(const std::function<bool()>& pred, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (pred()) return true;
            test.Frame();
        }
        return pred();
    }
    bool InRace() { return active() && active()->name() == "Playing" && sb::CanvaManagers::ins; }
    bool Showing() {
        sb::SaveNotice* n = active() ? active()->FindObjectOfType<sb::SaveNotice>(true) : nullptr;
        return n && n->toast && n->toast->activeInHierarchy();
    }

    testing_support::TestEngine test{"save-notice"};
    std::unique_ptr<sb::GameSetup> setup;
};

}  // namespace

// A data folder that cannot be written: the game starts from the saved level, tells the player once that
// progress cannot be saved, and saves the run's progress as soon as the folder takes writes again; a disk
// that fills later is told again.
TEST(SaveNoticeTest, UnwritableDataFolderStartsAtTheSavedLevelTellsThePlayerOnceAndSavesLater) {
    Faults faults;
    SavedGame game;
    eng::DiskFaults::SetReadOnly(true);
    game.Start();
    ASSERT_TRUE(game.RunUntil([&] { return game.InRace(); }, 6));
    game.test.Frame();

    EXPECT_FALSE(sb::Pref::CanSave());
    EXPECT_EQ(sb::Pref::GetCurrentLevel(), 9);
    ASSERT_TRUE(sb::CanvaManagers::ins->Leveltxt);
    EXPECT_EQ(sb::CanvaManagers::ins->Leveltxt->text, "LEVEL 9");
    ASSERT_TRUE(game.Showing());
    auto* notice = game.active()->FindObjectOfType<sb::SaveNotice>(true);
    auto* label = notice->toast->GetComponentInChildren<eng::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Progress cannot be saved right now");

    // Briefly: gone after its time, and not shown again by the next scene.
    game.test.Run(sb::SaveNotice::kSeconds + 0.1f);
    EXPECT_FALSE(game.Showing());
    sb::Pref::SetCoin(5, 0);
    game.test.engine->scenes().LoadScene("Playing");
    game.test.Run(1.0f);
    EXPECT_FALSE(game.Showing());

    // The folder takes writes again: the next save writes what this run changed (the store tries at most
    // once a second of real time; these frames take far less).
    sb::Pref::Store().SetRetryInterval(std::chrono::milliseconds(0));
    eng::DiskFaults::Clear();
    ASSERT_TRUE(game.RunUntil(
        [&] {
            sb::Pref::SetCoin(5, 0);
            return sb::Pref::CanSave();
        },
        2));
    game.test.Frame();
    {
        eng::SettingsStore check(game.path());
        EXPECT_EQ(check.GetInt(sb::Const::Coin, 0), sb::Pref::GetCoin());
        EXPECT_EQ(check.GetInt(sb::Const::Coin, 0), 40 + 5 * 3);
        EXPECT_EQ(check.GetInt(sb::Const::CurrentLv, 0), 9);
    }

    // The disk fills: the next save fails and the player is told again.
    eng::DiskFaults::SetSpaceLeft(0);
    sb::Pref::SetCoin(100, 0);
    game.test.Frame();
    EXPECT_FALSE(sb::Pref::CanSave());
    game.test.Frame();
    EXPECT_TRUE(game.Showing());
    eng::DiskFaults::Clear();
    const int coins = sb::Pref::GetCoin();
    game.test.engine->scenes().UnloadAll();
    game.setup.reset();  // closing saves what memory held
    eng::SettingsStore reopened(game.path());
    EXPECT_EQ(reopened.GetInt(sb::Const::Coin, 0), coins);
}

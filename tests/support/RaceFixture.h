#pragma once
// A headless game started the way the executable starts it (GameSetup on a fresh data folder), with helpers
// to reach the race scene and to read its controllers.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/SceneManager.h"
#include "game/content/GameSetup.h"
#include "game/core/GameController.h"
#include "game/core/Pref.h"
#include "game/player/MoveController.h"
#include "support/TestEngine.h"

namespace testing_support {

struct RaceFixture {
    // prepare runs after the saved progress is open and before the first scene loads (to set levels...).
    explicit RaceFixture(const std::string& tag = "race", std::function<void()> prepare = {}) : test(tag) {
        setup = std::make_unique<sb::GameSetup>(*test.engine);
        if (prepare) prepare();
    }
    ~RaceFixture() {
        // Scenes go while the saved progress is still open; then the set-up closes it.
        test.engine->scenes().UnloadAll();
        setup.reset();
    }

    eng::Scene* active() const { return test.engine->scenes().activeScene(); }
    std::string activeName() const { return active() ? active()->name() : std::string(); }
    sb::GameController& game() const { return *sb::GameController::ins; }
    sb::MoveController& player() const { return *game().MoveController; }

    // Runs frames until pred holds or `seconds` of game time pass; returns whether it held.
    bool RunUntil(const std::function<bool()>& pred, float seconds, float dt = 1.0f / 60.0f) {
        const int n = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < n; ++i) {
            if (pred()) return true;
            test.Frame(dt);
        }
        return pred();
    }
    // From the loading screen into a started race scene (its Start steps have run).
    bool EnterRace() {
        return RunUntil([this] { return activeName() == "Playing" && sb::GameController::ins; }, 5.0f) &&
               (test.Frame(), true);
    }

    TestEngine test;
    std::unique_ptr<sb::GameSetup> setup;
};

// A race on level 1 with the player released and running on foot along the road; `ok` says whether the
// race scene came up.
struct RunningRace : RaceFixture {
    explicit RunningRace(const std::string& tag) : RaceFixture(tag) {
        ok = EnterRace();
        if (!ok) return;
        test.Run(0.2f);
        game().PlayGame();
        test.Run(0.3f);
    }
    sb::MoveController& m() { return player(); }

    bool ok = false;
};

}  // namespace testing_support

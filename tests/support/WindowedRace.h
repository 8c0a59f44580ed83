#pragma once
// The game started as the executable starts it, but windowed: SDL's offscreen video driver (unless a
// driver is set), a 540 x 960 window, the GLES renderer, scripted time, silent audio and a fresh data
// folder. Without a GLES 3.0 context `skipReason` says why and `engine` is null.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/SceneManager.h"
#include "game/content/GameSetup.h"
#include "game/core/GameController.h"
#include "support/GlEngine.h"
#include "support/TestEngine.h"

namespace testing_support {

struct WindowedRace {
    // prepare runs after the saved progress is open and before the first scene loads. App-open ads are
    // switched off in the data folder, so the first frames show the game itself.
    explicit WindowedRace(const std::string& tag = "window", std::function<void()> prepare = {})
        : dataDir(FreshTempDir(tag)) {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::filesystem::create_directories(dataDir + "/config");
        std::ofstream(dataDir + "/config/services.json") << R"({"appOpen": {"fillRate": 0}})";
        const bool opened = OpenGlEngine(dataDir, engine, renderer, skipReason, [](eng::EngineOptions& o) {
            o.scriptedTime = true;
            o.silentAudio = true;
        });
        if (!opened) return;
        setup = std::make_unique<sb::GameSetup>(*engine);
        if (prepare) prepare();
    }
    ~WindowedRace() {
        if (engine) engine->scenes().UnloadAll();
        setup.reset();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    std::string activeName() const {
        eng::Scene* s = engine->scenes().activeScene();
        return s ? s->name() : std::string();
    }
    void Frame(float dt = 1.0f / 60.0f) { engine->Frame(dt); }
    bool RunUntil(const std::function<bool()>& pred, float seconds, float dt = 1.0f / 60.0f) {
        const int n = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < n; ++i) {
            if (pred()) return true;
            Frame(dt);
        }
        return pred();
    }
    void Run(float seconds) {
        RunUntil([] { return false; }, seconds);
    }
    bool EnterRace() {
        return RunUntil([this] { return activeName() == "Playing" && sb::GameController::ins; }, 5.0f) &&
               (Frame(), true);
    }
    // Draws one frame and returns it; also written to $SWITCHBACK_SCREENSHOT_DIR/<name>.png when set.
    const eng::RgbaImage& Draw(const std::string& name) {
        renderer->CaptureNextFrame();
        Frame();
        if (const char* dir = std::getenv("SWITCHBACK_SCREENSHOT_DIR")) {
            std::string error;
            eng::Screenshot::WritePng(renderer->lastCapture(), std::string(dir) + "/" + name + ".png", error);
        }
        return renderer->lastCapture();
    }

    std::string dataDir;
    std::string skipReason;
    std::unique_ptr<eng::Engine> engine;
    eng::GlRenderer* renderer = nullptr;
    std::unique_ptr<sb::GameSetup> setup;
};

}  // namespace testing_support

#pragma once
// A headless engine for tests: a fresh data folder per test, scenes built from lambdas.
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"

namespace testing_support {

inline std::string FreshTempDir(const std::string& tag) {
    static std::mt19937_64 rng{std::random_device{}()};
    auto dir = std::filesystem::temp_directory_path() / ("switchback-" + tag + "-" + std::to_string(rng()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

struct TestEngine {
    // resources: another resources folder (a broken copy, say); empty for the shipped one.
    explicit TestEngine(const std::string& tag = "test", uint64_t seed = 1, const std::string& resources = "")
        : dataDir(FreshTempDir(tag)) {
        eng::EngineOptions o;
        o.headless = true;
        o.dataPath = dataDir;
        o.seed = seed;
#ifdef SWITCHBACK_RESOURCES
        o.resourcesPath = SWITCHBACK_RESOURCES;
#endif
        if (!resources.empty()) o.resourcesPath = resources;
        engine = std::make_unique<eng::Engine>(o);
    }
    ~TestEngine() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // Registers a scene built by `build`, loads it and runs the frame that activates it.
    eng::Scene& LoadScene(const std::string& name, std::function<void(eng::Scene&)> build) {
        if (engine->scenes().BuildIndexOf(name) < 0) engine->scenes().Register(name, std::move(build));
        engine->scenes().LoadScene(name);
        Frame();
        return *engine->scenes().activeScene();
    }
    void Frame(float dt = 1.0f / 60.0f) { engine->Frame(dt); }
    // A key pressed for one frame and released the next, as a player taps it.
    void PressKey(SDL_Keycode key) {
        engine->input().InjectKeyDown(key);
        Frame();
        engine->input().InjectKeyUp(key);
        Frame();
    }
    // Runs frames of dt until `seconds` of game time have passed.
    void Run(float seconds, float dt = 1.0f / 60.0f) {
        int n = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < n; ++i) engine->Frame(dt);
    }

    std::string dataDir;
    std::unique_ptr<eng::Engine> engine;
};

}  // namespace testing_support

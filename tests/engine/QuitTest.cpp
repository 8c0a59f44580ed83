#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/GlEngine.h"
#include "support/TestEngine.h"

namespace {

// Counts the frames that reached game code.
class FrameCounter : public eng::Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

FrameCounter& LoadCounter(eng::Engine& engine) {
    FrameCounter* counter = nullptr;
    engine.scenes().Register(
        "S", [&](eng::Scene& s) { counter = &s.CreateObject("Counter").AddComponent<FrameCounter>(); });
    engine.scenes().LoadScene("S");
    engine.Step();
    return *counter;
}

}  // namespace

// The quit key ends the run in the frame it is pressed, before any game code of that frame runs, and
// later frames do nothing either; without a quit key the same press is an ordinary key.
TEST(QuitTest, TheQuitKeyStopsTheRunBeforeTheFramesGameCode) {
    for (bool withKey : {true, false}) {
        const std::string dir = testing_support::FreshTempDir("quit");
        eng::EngineOptions o;
        o.dataPath = dir;
        if (withKey) o.quitKey = SDLK_ESCAPE;
        {
            eng::Engine engine(o);
            FrameCounter& counter = LoadCounter(engine);
            const int before = counter.updates;
            engine.input().InjectKeyDown(SDLK_ESCAPE);
            engine.Step();
            EXPECT_EQ(engine.app().quitRequested(), withKey);
            EXPECT_EQ(counter.updates, withKey ? before : before + 1);
            engine.Run(10);
            EXPECT_EQ(counter.updates, withKey ? before : before + 11) << "Run stops at once after a quit";
        }
        std::filesystem::remove_all(dir);
    }
}

// Closing the window (SDL_QUIT) does the same on a windowed engine.
TEST(QuitTest, ClosingTheWindowStopsTheRunBeforeTheFramesGameCode) {
    const std::string dir = testing_support::FreshTempDir("quit-window");
    std::unique_ptr<eng::Engine> engine;
    eng::GlRenderer* renderer = nullptr;
    std::string skip;
    if (!testing_support::OpenGlEngine(dir, engine, renderer, skip)) {
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << skip;
    }
    FrameCounter& counter = LoadCounter(*engine);
    const int before = counter.updates;
    // SDL2 is the one the engine opened (at run time when libraries are loaded lazily).
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(sdl, nullptr) << "the windowed engine has SDL2 loaded";
    auto push = reinterpret_cast<decltype(&SDL_PushEvent)>(dlsym(sdl, "SDL_PushEvent"));
    ASSERT_NE(push, nullptr);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(push(&quit), 1);
    engine->Step();
    EXPECT_TRUE(engine->app().quitRequested());
    EXPECT_EQ(counter.updates, before);
    dlclose(sdl);
    engine.reset();
    std::filesystem::remove_all(dir);
}

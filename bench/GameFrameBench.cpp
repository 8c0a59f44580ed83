// Our own per-frame work on the game's real start screen of one shipped level (the track, the racers, the
// HUD and the app-open ad over it, as `switchback --level N` shows it a few seconds after launch), headless
// and without GL: BM_StartScreenPrepare builds the scene's and the UI's draw lists (what GlRenderer does
// before its GL calls); BM_StartScreenFrame runs whole headless engine frames (updates, physics, the follow
// camera; nothing drawn). Under callgrind they give instruction counts that do not depend on the load.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/internal/DrawList.h"
#include "engine/render/internal/DrawListBuilder.h"
#include "engine/render/internal/GlyphAtlas.h"
#include "engine/render/internal/UiBatchBuilder.h"
#include "engine/render/internal/UiDrawList.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "game/content/GameSetup.h"
#include "game/core/Pref.h"

namespace {

struct StartScreen {
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<sb::GameSetup> game;

    explicit StartScreen(int level) {
        const auto dir = std::filesystem::temp_directory_path() / "switchback-game-frame-bench";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        eng::EngineOptions o;
        o.dataPath = dir.string();
        o.resourcesPath = SWITCHBACK_RESOURCES;
        o.recordAudioEvents = false;
        engine = std::make_unique<eng::Engine>(o);
        game = std::make_unique<sb::GameSetup>(*engine);
        sb::Pref::SetLevel(level);
        sb::Pref::SetCurrentLevel(level);
        // The loading screen fills for 3 s; then the race scene's start screen with the ad over it.
        for (int i = 0; i < 6 * 60; ++i) engine->Frame(1.0f / 60);
    }
    ~StartScreen() {
        game.reset();
        engine.reset();
    }
};

void BM_StartScreenPrepare(benchmark::State& state) {
    StartScreen s(static_cast<int>(state.range(0)));
    eng::Engine& engine = *s.engine;
    eng::DrawListBuilder scene;
    eng::GlyphAtlas atlas({std::string(SWITCHBACK_RESOURCES) + "/fonts", "/usr/share/fonts/truetype/dejavu"});
    eng::UiBatchBuilder ui(&atlas);
    eng::DrawList list;
    eng::UiDrawList uiList;
    const eng::RenderRegistry* registry = eng::RenderRegistry::Find(engine);
    for (auto _ : state) {
        if (registry) scene.Build(*registry, 540, 960, list);
        ui.Build(engine.ui().DrawList(engine.scenes()), 540, 960, &list, uiList);
        benchmark::DoNotOptimize(list.instances.data());
        benchmark::DoNotOptimize(uiList.vertices.data());
    }
    state.counters["shapes"] = registry ? static_cast<double>(registry->renderers().size()) : 0;
    state.counters["culled"] = static_cast<double>(list.culled);
    state.counters["ui_items"] = static_cast<double>(engine.ui().DrawList(engine.scenes()).size());
    state.counters["ui_quads"] = uiList.quads;
}
BENCHMARK(BM_StartScreenPrepare)->Arg(1)->Arg(9)->Arg(12)->Unit(benchmark::kMicrosecond);

void BM_StartScreenFrame(benchmark::State& state) {
    StartScreen s(static_cast<int>(state.range(0)));
    for (auto _ : state) s.engine->Frame(1.0f / 60);
}
BENCHMARK(BM_StartScreenFrame)->Arg(1)->Arg(9)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace

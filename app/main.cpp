// The game executable: `switchback [--headless] [--frames N] ...`.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/FrameStats.h"
#include "engine/app/Log.h"
#include "engine/app/Platform.h"
#include "engine/input/Input.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Renderer.h"
#include "game/content/GameSetup.h"
#include "game/core/Pref.h"

namespace {
void Usage() {
    std::puts(
        "usage: switchback [--headless] [--frames N] [--window WxH] [--data-dir DIR] [--seed N] [--level N]\n"
        "                  [--screenshot FILE --frames N]\n"
        "  --headless         run without a window, GL or audio device\n"
        "  --frames N         run N frames and exit\n"
        "  --window WxH       window size in pixels (default 540x960)\n"
        "  --data-dir DIR     where the saved progress lives (default: the user's data folder)\n"
        "  --seed N           seed of the race's random draws\n"
        "  --level N          start at level N (template and display level), for content work\n"
        "  --screenshot FILE  with --frames N: run N frames with scripted time, write the last one as PNG\n"
        "  --stats            at exit, print frame figures as JSON: the first frame's end after start (ms), own CPU\n"
        "                     per frame (ms, without the GL driver's share), wall time per frame (ms) and draw\n"
        "                     calls: mean, p50, p90, p99, max");
}


// Escape leaves the game; everything else is the engine's loop.
void RunUntilQuit(eng::Engine& engine, long frames, eng::FrameStats* stats) {
    for (long n = 0; !engine.app().quitRequested() && (frames < 0 || n < frames); ++n) {
        if (stats) stats->BeginFrame();
        engine.Step();
        if (stats) stats->EndFrame(engine.renderer().stats());
        if (engine.input().GetKeyDown(SDLK_ESCAPE)) engine.app().Quit();
    }
}
}  // namespace

int main(int argc, char** argv) {
    eng::EngineOptions opt;
    opt.headless = false;
    opt.scriptedTime = false;
    opt.silentAudio = false;
    opt.recordAudioEvents = false;  // only tests read the sound history
    long frames = -1;
    long level = 0;
    std::string screenshot;
    bool stats = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "switchback: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--headless") {
            opt.headless = true;
        } else if (a == "--frames") {
            frames = std::strtol(next().c_str(), nullptr, 10);
        } else if (a == "--data-dir") {
            opt.dataPath = next();
        } else if (a == "--level") {
            level = std::strtol(next().c_str(), nullptr, 10);
            if (level < 1) {
                std::fprintf(stderr, "switchback: --level wants a number from 1, got %s\n", argv[i]);
                return 2;
            }
        } else if (a == "--screenshot") {
            screenshot = next();
        } else if (a == "--seed") {
            opt.seed = std::strtoull(next().c_str(), nullptr, 10);
        } else if (a == "--window") {
            std::string v = next();
            if (std::sscanf(v.c_str(), "%dx%d", &opt.width, &opt.height) != 2 || opt.width <= 0 || opt.height <= 0) {
                std::fprintf(stderr, "switchback: --window wants WxH, got %s\n", v.c_str());
                return 2;
            }
        } else if (a == "--stats") {
            stats = true;
        } else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else {
            std::fprintf(stderr, "switchback: unknown option %s\n", a.c_str());
            Usage();
            return 2;
        }
    }
    if (!screenshot.empty()) {
        if (opt.headless || frames < 1) {
            std::fprintf(stderr, "switchback: --screenshot needs a window and --frames N\n");
            return 2;
        }
        opt.scriptedTime = true;  // the same picture every run
    }
    if (opt.headless) {
        opt.scriptedTime = true;
        opt.silentAudio = true;
    } else if (!eng::Platform::DisplayAvailable()) {
        std::fprintf(stderr,
                     "switchback: no display found; run `switchback --headless` or `xvfb-run build/app/switchback`\n");
        return 1;
    }
#ifdef SWITCHBACK_RESOURCES
    // Started from outside the source tree: read the tree's resources.
    if (!std::filesystem::is_directory("resources")) opt.resourcesPath = SWITCHBACK_RESOURCES;
#endif
    try {
        eng::Engine engine(opt);
        eng::GlRenderer* renderer_ptr = nullptr;
        if (!opt.headless) {
            auto gl = std::make_unique<eng::GlRenderer>(engine);
            renderer_ptr = gl.get();
            engine.SetRenderer(std::move(gl));
        }
        sb::GameSetup game(engine);
        if (level > 0) {
            // The loading screen is only asked for; the race it opens reads these.
            sb::Pref::SetLevel(static_cast<int>(level));
            sb::Pref::SetCurrentLevel(static_cast<int>(level));
        }
        if (!screenshot.empty()) {
            engine.Run(frames - 1);
            renderer_ptr->RequestScreenshot(screenshot);
            engine.Step();
        } else {
            eng::FrameStats frameStats;
            RunUntilQuit(engine, frames, stats ? &frameStats : nullptr);
            if (stats) std::printf("%s\n", frameStats.Summary().c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "switchback: %s\n", e.what());
        return 1;
    }
    return 0;
}

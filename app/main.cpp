// The game executable: `switchback [--headless] [--frames N] ...`.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/app/Platform.h"
#include "game/content/GameSetup.h"

namespace {
void Usage() {
    std::puts(
        "usage: switchback [--headless] [--frames N] [--window WxH] [--data-dir DIR] [--seed N]\n"
        "  --headless    run without a window, GL or audio device\n"
        "  --frames N    run N frames and exit");
}
}  // namespace

int main(int argc, char** argv) {
    eng::EngineOptions opt;
    opt.headless = false;
    opt.scriptedTime = false;
    opt.silentAudio = false;
    long frames = -1;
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
        } else if (a == "--seed") {
            opt.seed = std::strtoull(next().c_str(), nullptr, 10);
        } else if (a == "--window") {
            std::string v = next();
            if (std::sscanf(v.c_str(), "%dx%d", &opt.width, &opt.height) != 2 || opt.width <= 0 || opt.height <= 0) {
                std::fprintf(stderr, "switchback: --window wants WxH, got %s\n", v.c_str());
                return 2;
            }
        } else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else {
            std::fprintf(stderr, "switchback: unknown option %s\n", a.c_str());
            Usage();
            return 2;
        }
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
        sb::GameSetup game(engine);
        engine.Run(frames);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "switchback: %s\n", e.what());
        return 1;
    }
    return 0;
}

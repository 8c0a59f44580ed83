// The game executable: `switchback [options]` (see CommandLine.cpp for the list).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/ScratchFolder.h"
#include "app/ScriptedPresses.h"
#include "engine/app/Engine.h"
#include "engine/app/FrameStats.h"
#include "engine/app/Platform.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "game/content/ContentTemplates.h"
#include "game/content/GameSetup.h"
#include "game/core/Pref.h"

namespace {

int Refuse(const std::string& line) {
    std::fprintf(stderr, "switchback: %s\n", line.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using sb::app::CommandLine;
    std::string error;
    std::optional<CommandLine> cl = CommandLine::Parse(argc, argv, error);
    if (!cl) return Refuse(error);
    if (cl->help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    std::optional<sb::app::ScriptedPresses> presses = sb::app::ScriptedPresses::Parse(cl->presses, error);
    if (!presses) return Refuse(error);

    eng::EngineOptions opt;
    opt.headless = cl->headless;
    opt.scriptedTime = cl->headless;
    opt.silentAudio = cl->headless;
    opt.width = cl->width;
    opt.height = cl->height;
    opt.seed = cl->seed;
    opt.quitKey = SDLK_ESCAPE;
    opt.recordAudioEvents = false;  // only tests and tools read the sound history
    if (!cl->screenshot.empty()) {
        if (cl->headless || cl->frames < 1) return Refuse("--screenshot needs a window and --frames N");
        opt.scriptedTime = true;  // the same picture every run
    }
    if (!presses->empty() && !opt.scriptedTime) return Refuse("--press needs --screenshot or --headless");
#ifdef SWITCHBACK_RESOURCES
    // Started from outside the source tree: read the tree's resources.
    if (!std::filesystem::is_directory("resources")) opt.resourcesPath = SWITCHBACK_RESOURCES;
#endif
    if (cl->level > 0) {
        eng::Resources resources;
        resources.SetRoot(opt.resourcesPath.empty() ? "resources" : opt.resourcesPath);
        const int count = sb::ContentTemplates::LevelCount(resources);
        if (cl->level > count)
            return Refuse("no level " + std::to_string(cl->level) + ": the levels are 1.." +
                          std::to_string(count));
    }
    // A level picked by hand or a scripted capture must not move the player's real progress: without an
    // explicit --data-dir it plays in a scratch folder removed at exit.
    std::unique_ptr<sb::app::ScratchFolder> scratch;
    if (!cl->dataDir.empty()) {
        opt.dataPath = cl->dataDir;
    } else if (cl->level > 0 || !cl->screenshot.empty()) {
        try {
            scratch = std::make_unique<sb::app::ScratchFolder>();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "switchback: %s\n", e.what());
            return 1;
        }
        opt.dataPath = scratch->path();
    }
    if (!opt.headless && !eng::Platform::DisplayAvailable()) {
        std::fprintf(stderr,
                     "switchback: no display found; run `switchback --headless` or "
                     "`xvfb-run -s \"-screen 0 1080x1920x24\" build/app/switchback`\n");
        return 1;
    }
    try {
        eng::Engine engine(opt);
        eng::GlRenderer* renderer = nullptr;
        if (!opt.headless) {
            auto gl = std::make_unique<eng::GlRenderer>(engine);
            renderer = gl.get();
            engine.SetRenderer(std::move(gl));
        }
        sb::GameSetup game(engine);
        if (cl->level > 0) {
            // The loading screen is only asked for; the race it opens reads these.
            sb::Pref::SetLevel(cl->level);
            sb::Pref::SetCurrentLevel(cl->level);
        }
        const long frames = cl->frames;
        // A capture draws only its last frame: the frames before it change nothing in the picture.
        if (!cl->screenshot.empty()) renderer->SetDrawing(false);
        eng::FrameStats frameStats;
        for (long n = 0; !engine.app().quitRequested() && (frames < 0 || n < frames); ++n) {
            presses->BeforeFrame(engine);
            if (!cl->screenshot.empty() && n == frames - 1) {
                renderer->SetDrawing(true);
                renderer->RequestScreenshot(cl->screenshot);
            }
            if (cl->stats) frameStats.BeginFrame();
            engine.Step();
            if (cl->stats) frameStats.EndFrame(engine.renderer().stats());
            presses->AfterFrame(engine);
        }
        if (cl->stats) std::printf("%s\n", frameStats.Summary().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "switchback: %s\n", e.what());
        return 1;
    }
    return 0;
}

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
#include "engine/app/MainLoop.h"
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
        resources.setRoot(opt.resourcesPath.empty() ? "resources" : opt.resourcesPath);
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
        // The running game and everything its frames use, owned by the frame loop (in the browser the loop
        // outlives main). Members go in reverse: the game before the engine, the scratch folder last.
        struct Session {
            Session(const eng::EngineOptions& options, std::unique_ptr<sb::app::ScratchFolder> folder,
                    sb::app::ScriptedPresses scripted)
                : scratch(std::move(folder)), presses(std::move(scripted)), engine(options) {}
            std::unique_ptr<sb::app::ScratchFolder> scratch;
            sb::app::ScriptedPresses presses;
            eng::Engine engine;
            std::unique_ptr<sb::GameSetup> game;
            eng::FrameStats frameStats;
            eng::GlRenderer* renderer = nullptr;
            long n = 0;
        };
        auto s = std::make_shared<Session>(opt, std::move(scratch), std::move(*presses));
        eng::Engine& engine = s->engine;
        if (!opt.headless) {
            auto gl = std::make_unique<eng::GlRenderer>(engine);
            s->renderer = gl.get();
            engine.SetRenderer(std::move(gl));
        }
        s->game = std::make_unique<sb::GameSetup>(engine);
        if (cl->level > 0) {
            // The loading screen is only asked for; the race it opens reads these.
            sb::Pref::SetLevel(cl->level);
            sb::Pref::SetCurrentLevel(cl->level);
        }
        const long frames = cl->frames;
        const bool stats = cl->stats;
        const std::string screenshot = cl->screenshot;
        // A capture draws only its last frame: the frames before it change nothing in the picture.
        if (!screenshot.empty()) s->renderer->SetDrawing(false);
        eng::RunMainLoop([s, frames, stats, screenshot] {
            eng::Engine& engine = s->engine;
            if (engine.app().quitRequested() || (frames >= 0 && s->n >= frames)) {
                if (stats) std::printf("%s\n", s->frameStats.Summary().c_str());
                return false;
            }
            s->presses.BeforeFrame(engine);
            if (!screenshot.empty() && s->n == frames - 1) {
                s->renderer->SetDrawing(true);
                s->renderer->RequestScreenshot(screenshot);
            }
            if (stats) s->frameStats.BeginFrame();
            engine.Step();
            if (stats) s->frameStats.EndFrame(engine.renderer().stats());
            s->presses.AfterFrame(engine);
            ++s->n;
            return true;
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "switchback: %s\n", e.what());
        return 1;
    }
    return 0;
}

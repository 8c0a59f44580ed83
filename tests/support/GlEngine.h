#pragma once
// The windowed engine of the render tests: a 540 × 960 window on SDL's offscreen driver with the GL
// renderer, or the reason this machine has no OpenGL ES 3.0 context (the tests then skip).
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/render/GlRenderer.h"
#include "support/KeepLibrariesLoaded.h"

namespace testing_support {

// Opens `engine` with the usual window over `dataDir` and its GL renderer; `adjust` may change the options
// first. Without a context, `skipReason` says why, `engine` stays null and the answer is false.
template <class Adjust>
bool OpenGlEngine(const std::string& dataDir, std::unique_ptr<eng::Engine>& engine,
                  eng::GlRenderer*& renderer, std::string& skipReason, Adjust adjust) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    eng::EngineOptions o;
    o.headless = false;
    o.width = 540;
    o.height = 960;
    o.dataPath = dataDir;
#ifdef SWITCHBACK_RESOURCES
    o.resourcesPath = SWITCHBACK_RESOURCES;
#endif
    adjust(o);
    try {
        engine = std::make_unique<eng::Engine>(o);
        auto r = std::make_unique<eng::GlRenderer>(*engine);
        renderer = r.get();
        engine->SetRenderer(std::move(r));
        KeepLibrariesLoaded();
    } catch (const std::exception& e) {
        skipReason = std::string("no OpenGL ES 3.0 context on this machine (") + e.what() + ")";
        engine.reset();
        renderer = nullptr;
        return false;
    }
    return true;
}

inline bool OpenGlEngine(const std::string& dataDir, std::unique_ptr<eng::Engine>& engine,
                         eng::GlRenderer*& renderer, std::string& skipReason) {
    return OpenGlEngine(dataDir, engine, renderer, skipReason, [](eng::EngineOptions&) {});
}

}  // namespace testing_support

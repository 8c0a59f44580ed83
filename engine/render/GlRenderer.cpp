#include "engine/render/GlRenderer.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/app/Platform.h"
#include "engine/render/GlFramePacer.h"
#include "engine/render/GlScenePass.h"
#include "engine/render/GlUiPass.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiBatchBuilder.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {
// CPU time of the calling thread, so a busy machine or the driver's own threads do not count; wall time
// where the platform has no per-thread clock.
double ThreadMicros() {
#ifdef CLOCK_THREAD_CPUTIME_ID
    timespec ts{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) == 0) return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
#endif
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
// Where the build copied the UI font (see engine/CMakeLists.txt).
#ifdef SWITCHBACK_BUILD_FONTS
constexpr const char* kBuildFonts = SWITCHBACK_BUILD_FONTS;
#else
constexpr const char* kBuildFonts = "fonts";
#endif
// Two frames may be queued on the GPU; more only costs memory (and latency).
constexpr int kFramesInFlight = 2;
}  // namespace

GlRenderer::GlRenderer(Engine& engine) {
    if (!engine.platform())
        throw std::runtime_error("GlRenderer needs a window: the engine was started headless");
    scenePass_ = std::make_unique<GlScenePass>();
    try {
        atlas_ = std::make_unique<GlyphAtlas>(std::vector<std::string>{
            engine.app().resourcesPath() + "/fonts", kBuildFonts, "/usr/share/fonts/truetype/dejavu"});
    } catch (const std::exception& e) {
        Log::Warning(std::string("UI text will not be drawn: ") + e.what());
    }
    uiBuilder_ = std::make_unique<UiBatchBuilder>(atlas_.get());
    uiPass_ = std::make_unique<GlUiPass>(atlas_.get());
    pacer_ = std::make_unique<GlFramePacer>(kFramesInFlight);
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::Render(Engine& engine) {
    Platform* platform = engine.platform();
    if (!platform || !drawing_) return;
    int width = engine.app().screenWidth(), height = engine.app().screenHeight();

    double t0 = ThreadMicros();
    stats_ = RenderStats{};
    if (const RenderRegistry* reg = RenderRegistry::Find(engine))
        sceneBuilder_.Build(*reg, width, height, drawList_);
    else
        drawList_.Clear();
    stats_.culled = drawList_.culled;
    uiBuilder_->Build(engine.ui().DrawList(engine.scenes()), width, height, &drawList_, uiList_);
    double t1 = ThreadMicros();

    scenePass_->Draw(drawList_, width, height, stats_);
    uiPass_->Draw(uiList_, width, height, stats_);
    double t2 = ThreadMicros();
    stats_.prepareMicros = t1 - t0;
    stats_.submitMicros = t2 - t1;

    if (captureNext_ || !screenshotPath_.empty()) {
        capture_ = Screenshot::ReadBackBuffer(width, height);
        captureNext_ = false;
        if (!screenshotPath_.empty()) {
            std::string error;
            if (!Screenshot::WritePng(capture_, screenshotPath_, error)) Log::Warning(error);
            screenshotPath_.clear();
        }
    }
    double t3 = ThreadMicros();
    platform->SwapBuffers();
    pacer_->EndFrame();
    stats_.presentMicros = ThreadMicros() - t3;
}

}  // namespace eng

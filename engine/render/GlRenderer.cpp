/*
 * Draws one frame at a time in a fixed order: build the scene list, build the UI list, draw the
 * scene, draw the UI over it, capture if asked, then swap and pace. The lists and passes live in
 * Impl and are reused from frame to frame. Capture and screenshot requests only leave a flag or a
 * path behind, which the next drawn frame picks up and clears.
 */
#include "engine/render/GlRenderer.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/app/Platform.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Screenshot.h"
#include "engine/render/internal/DrawList.h"
#include "engine/render/internal/DrawListBuilder.h"
#include "engine/render/internal/GlFramePacer.h"
#include "engine/render/internal/GlScenePass.h"
#include "engine/render/internal/GlUiPass.h"
#include "engine/render/internal/GlyphAtlas.h"
#include "engine/render/internal/UiBatchBuilder.h"
#include "engine/render/internal/UiDrawList.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {
// CPU time of the calling thread, so a busy machine or the driver's own threads do not count; wall time
// where the platform has no per-thread clock.
double ThreadMicros() {
#ifdef CLOCK_THREAD_CPUTIME_ID
    // Only differences between two readings mean anything. 2 s and 500000 ns give 2000500
    // microseconds. If the call fails, control falls through to the wall clock below.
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

// Members are destroyed in reverse order, so the atlas must stay declared before uiBuilder and
// uiPass, which are both given a raw pointer to it.
struct GlRenderer::Impl {
    DrawListBuilder sceneBuilder;
    DrawList drawList;
    std::unique_ptr<GlScenePass> scenePass;
    std::unique_ptr<GlyphAtlas> atlas;
    std::unique_ptr<UiBatchBuilder> uiBuilder;
    UiDrawList uiList;
    std::unique_ptr<GlUiPass> uiPass;
    std::unique_ptr<GlFramePacer> pacer;
    bool captureNext = false;
    bool drawing = true;
    RgbaImage capture;
    std::string screenshotPath;
};

GlRenderer::GlRenderer(Engine& engine) : impl_(std::make_unique<Impl>()) {
    // Checked before the passes are created. An exception from the scene pass below is not caught
    // and ends construction, while a font failure only costs the text.
    if (!engine.platform())
        throw std::runtime_error("GlRenderer needs a window: the engine was started headless");
    impl_->scenePass = std::make_unique<GlScenePass>();
    try {
        impl_->atlas = std::make_unique<GlyphAtlas>(std::vector<std::string>{
            engine.app().resourcesPath() + "/fonts", kBuildFonts, "/usr/share/fonts/truetype/dejavu"});
    } catch (const std::exception& e) {
        Log::Warning(std::string("UI text will not be drawn: ") + e.what());
    }
    // After a font failure atlas is null, and both the builder and the pass are handed that null
    // pointer.
    impl_->uiBuilder = std::make_unique<UiBatchBuilder>(impl_->atlas.get());
    impl_->uiPass = std::make_unique<GlUiPass>(impl_->atlas.get());
    impl_->pacer = std::make_unique<GlFramePacer>(kFramesInFlight);
}

// Defined here because Impl is only a forward declaration in the header, and unique_ptr needs the
// full type to delete it.
GlRenderer::~GlRenderer() = default;

void GlRenderer::CaptureNextFrame() { impl_->captureNext = true; }
const RgbaImage& GlRenderer::lastCapture() const { return impl_->capture; }
void GlRenderer::RequestScreenshot(std::string path) { impl_->screenshotPath = std::move(path); }
void GlRenderer::SetDrawing(bool drawing) { impl_->drawing = drawing; }

void GlRenderer::Render(Engine& engine) {
    Platform* platform = engine.platform();
    // With drawing off, a pending capture or screenshot stays pending and stats_ keeps the values
    // of the last drawn frame.
    if (!platform || !impl_->drawing) return;
    Impl& r = *impl_;
    int width = engine.app().screenWidth(), height = engine.app().screenHeight();

    double t0 = ThreadMicros();
    stats_ = RenderStats{};
    if (const RenderRegistry* reg = RenderRegistry::Find(engine))
        r.sceneBuilder.Build(*reg, width, height, r.drawList);
    else
        r.drawList.Clear();
    stats_.culled = r.drawList.culled;
    // Runs after the scene list is built or cleared, because that list is passed in here as well.
    r.uiBuilder->Build(engine.ui().DrawList(engine.scenes()), width, height, &r.drawList, r.uiList);
    double t1 = ThreadMicros();

    r.scenePass->Draw(r.drawList, width, height, stats_);
    r.uiPass->Draw(r.uiList, width, height, stats_);
    double t2 = ThreadMicros();
    stats_.prepareMicros = t1 - t0;
    stats_.submitMicros = t2 - t1;

    if (r.captureNext || !r.screenshotPath.empty()) {
        // Read before the swap, since the back buffer's contents are not dependable after it. A
        // screenshot request also replaces lastCapture().
        r.capture = Screenshot::ReadBackBuffer(width, height);
        r.captureNext = false;
        if (!r.screenshotPath.empty()) {
            std::string error;
            if (!Screenshot::WritePng(r.capture, r.screenshotPath, error)) Log::Warning(error);
            // Cleared even when writing failed, so a bad path is tried and logged once, not every
            // frame.
            r.screenshotPath.clear();
        }
    }
    // A fresh start time keeps the read-back and PNG writing out of both submitMicros and
    // presentMicros.
    double t3 = ThreadMicros();
    platform->SwapBuffers();
    r.pacer->EndFrame();
    stats_.presentMicros = ThreadMicros() - t3;
}

}  // namespace eng

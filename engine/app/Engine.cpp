#include "engine/app/Engine.h"

#include <chrono>
#include <filesystem>

#include "engine/app/Log.h"
#include "engine/app/Platform.h"
#ifdef __EMSCRIPTEN__
#include "engine/app/internal/web/WebFiles.h"
#include "engine/app/internal/web/WebProbe.h"
#endif
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/routine/internal/RoutineScheduler.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"

namespace eng {

Engine::Engine(const EngineOptions& options) : options_(options), random_(options.seed) {
#ifdef __EMSCRIPTEN__
    // Saved progress reaches the browser's storage after each commit.
    web::InstallFileSync();
#endif
    app_.SetHeadless(options.headless);
    app_.setAnimatesLooks(options.animateLooks);
    app_.SetScreenSize(options.width, options.height);
    app_.setPersistentDataPath(options.dataPath.empty() ? Application::DefaultDataPath("switchback")
                                                        : options.dataPath);
    app_.setResourcesPath(options.resourcesPath.empty() ? "resources" : options.resourcesPath);
    std::error_code ec;
    std::filesystem::create_directories(app_.persistentDataPath(), ec);
    if (ec) Log::Warning("cannot create data folder " + app_.persistentDataPath() + ": " + ec.message());

    if (!options.headless) {
        platform_ = std::make_unique<Platform>(options.title, options.width, options.height);
        app_.SetScreenSize(platform_->drawableWidth(), platform_->drawableHeight());
    }
    input_ = std::make_unique<Input>();
    input_->SetWindowSize(app_.screenWidth(), app_.screenHeight());
    audio_ = std::make_unique<AudioSystem>(options.silentAudio || options.headless, app_.resourcesPath());
    audio_->setRecording(options.recordAudioEvents);
    routines_ = std::make_unique<RoutineScheduler>(time_);
    tweens_ = std::make_unique<TweenManager>();
    physics_ = std::make_unique<PhysicsWorld>();
    ui_ = std::make_unique<UiSystem>(app_);
    renderer_ = std::make_unique<NullRenderer>();
    resources_ = std::make_unique<Resources>();
    resources_->setRoot(app_.resourcesPath());
    scenes_ = std::make_unique<SceneManager>(*this);
    lastTicks_ = std::chrono::steady_clock::now();
#ifdef __EMSCRIPTEN__
    web::SetProbedEngine(this);
#endif
}

Engine::~Engine() {
#ifdef __EMSCRIPTEN__
    web::SetProbedEngine(nullptr);
#endif
    // Components hear OnDestroy while every system still exists.
    scenes_->UnloadAll();
}

void Engine::SetRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

void Engine::Frame(float unscaledDelta) {
    // 1. Platform events into input. Edges were cleared at the end of the last frame, so input injected
    // between frames (tests, the simulator) is seen here. A closed window or the quit key ends the run
    // here, before any scene or game code runs: nothing is left half-done or half-saved.
    if (platform_) {
        if (!platform_->PumpEvents(*input_, app_)) app_.Quit();
        app_.SetScreenSize(platform_->drawableWidth(), platform_->drawableHeight());
    }
    if (options_.quitKey != 0 && input_->GetKeyDown(options_.quitKey)) app_.Quit();
    if (app_.quitRequested()) {
        input_->BeginFrame();
        return;
    }
    time_.BeginFrame(unscaledDelta);

    // 2. A scene load asked for during the last frame takes effect now; then UI pointer events (clicks).
    scenes_->ApplyPending();
    ui_->ProcessInput(*input_, *scenes_);

    // 3. Fixed steps: FixedUpdate of components, then one physics step each.
    int steps = time_.TakeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        time_.setInFixedStep(true);
        for (auto* s : scenes_->liveScenes()) s->RunFixedUpdate();
        physics_->Step(Time::kFixedDeltaTime);
        time_.setInFixedStep(false);
    }
    if (steps > 0) physics_->EndFixedSteps();

    // 4. Start before the first Update.  5. Update in creation order.
    for (auto* s : scenes_->liveScenes()) s->RunStart();
    for (auto* s : scenes_->liveScenes()) s->RunUpdate();

    // 6. Due delayed calls, then routines waiting on time or the next frame.
    routines_->RunDue();

    // 7. Tweens on the scaled delta.
    tweens_->Advance(time_.deltaTime());

    // 8. LateUpdate, render, end-of-frame routines; then deferred destruction and the frame-end hooks.
    for (auto* s : scenes_->liveScenes()) s->RunLateUpdate();
    renderer_->Render(*this);
    routines_->RunEndOfFrame();
    for (auto* s : scenes_->liveScenes()) s->FlushDestroyed();
    // A hook may remove itself; the list is walked by index.
    for (size_t i = 0; i < frameEndHooks_.size(); ++i) frameEndHooks_[i].second();
    input_->BeginFrame();
}

int Engine::AddFrameEndHook(std::function<void()> hook) {
    frameEndHooks_.emplace_back(nextHookId_, std::move(hook));
    return nextHookId_++;
}

void Engine::RemoveFrameEndHook(int id) {
    std::erase_if(frameEndHooks_, [id](const auto& h) { return h.first == id; });
}

void Engine::Step() {
    if (options_.scriptedTime || !platform_) {
        Frame(options_.scriptedFrameDelta);
        return;
    }
    auto now = std::chrono::steady_clock::now();
    double dt = std::chrono::duration<double>(now - lastTicks_).count();
    lastTicks_ = now;
    // Long stalls (a debugger, a dragged window) count as one slow frame, not a leap.
    Frame(static_cast<float>(dt > 0.1 ? 0.1 : dt));
}

void Engine::Run(int64_t maxFrames) {
    for (int64_t n = 0; !app_.quitRequested() && (maxFrames < 0 || n < maxFrames); ++n) Step();
}

void Engine::RunFor(float seconds) {
    double end = time_.unscaledTime() + seconds - 1e-6;
    while (time_.unscaledTime() < end && !app_.quitRequested()) Step();
}

}  // namespace eng

#pragma once
// Engine: owns the clock, scenes, routines, tweens, physics, input, audio, UI events and the renderer, and
// runs the frame in its fixed order. Components reach it through their scene.
#include <SDL_keycode.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Random.h"
#include "engine/app/Time.h"

namespace eng {

class SceneManager;
class Resources;
class RoutineScheduler;
class TweenManager;
class PhysicsWorld;
class Input;
class AudioSystem;
class UiSystem;
class Renderer;
class Platform;

struct EngineOptions {
    bool headless = true;
    int width = 540;
    int height = 960;
    std::string title = "Switchback";
    std::string dataPath;       // empty: the user's data folder
    std::string resourcesPath;  // empty: "resources"
    uint64_t seed = 1;
    // Headless runs (and scripted windowed runs) advance by this many seconds a frame, for repeatable runs.
    float scriptedFrameDelta = 1.0f / 60.0f;
    bool scriptedTime = true;  // windowed runs with false use the wall clock
    bool silentAudio = true;   // no audio device: the recording backend
    bool animateLooks = true;  // see Application::animatesLooks
    // Keep the history of sound events (AudioSystem::events) for tests and tools that read it; the game
    // itself never does, so it leaves it off.
    bool recordAudioEvents = true;
    // A key that closes the app like the window's close button (0: none). Either one ends the run before
    // the frame's game code, so the frame they arrive in changes nothing.
    SDL_Keycode quitKey = 0;
};

class Engine {
public:
    explicit Engine(const EngineOptions& options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    Application& app() { return app_; }
    Random& random() { return random_; }
    SceneManager& scenes() { return *scenes_; }
    Resources& resources() { return *resources_; }
    RoutineScheduler& routines() { return *routines_; }
    TweenManager& tweens() { return *tweens_; }
    PhysicsWorld& physics() { return *physics_; }
    Input& input() { return *input_; }
    AudioSystem& audio() { return *audio_; }
    UiSystem& ui() { return *ui_; }
    Renderer& renderer() { return *renderer_; }
    Platform* platform() { return platform_.get(); }  // nullptr when headless
    const EngineOptions& options() const { return options_; }

    void SetRenderer(std::unique_ptr<Renderer> renderer);

    // Runs `hook` as the last step of every frame, after the end-of-frame routines and the deferred
    // destruction (saved settings are committed there, once per frame). Returns an id for RemoveFrameEndHook.
    int AddFrameEndHook(std::function<void()> hook);
    void RemoveFrameEndHook(int id);

    // One frame in the engine's fixed order (see Frame() in Engine.cpp). A quit asked for by the platform
    // (the window closed) or the quit key stops the frame right after its events are read.
    void Frame(float unscaledDelta);
    // One frame with the scripted delta, or the wall clock when time is not scripted.
    void Step();
    // Runs frames until quit, or until maxFrames frames when maxFrames >= 0.
    void Run(int64_t maxFrames = -1);
    // Headless helper: runs frames until `seconds` of unscaled time have passed.
    void RunFor(float seconds);

private:
    EngineOptions options_;
    Time time_;
    Application app_;
    Random random_;
    // Order matters for teardown: scenes go first so their components can still reach the systems.
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<SceneManager> scenes_;
    std::chrono::steady_clock::time_point lastTicks_;
    std::vector<std::pair<int, std::function<void()>>> frameEndHooks_;
    int nextHookId_ = 1;
};

}  // namespace eng

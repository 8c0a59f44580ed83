#include <emscripten.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/internal/web/WebProbe.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/internal/UiSnapshot.h"

namespace eng::web {
namespace {

Engine* probed = nullptr;
std::vector<float> frameTimes;  // the last frames' work, in ms
size_t nextFrame = 0;
long framesRun = 0;
constexpr size_t kFramesKept = 600;

const char* Keep(std::string text) {
    static std::string kept;
    kept = std::move(text);
    return kept.c_str();
}

}  // namespace

void SetProbedEngine(Engine* engine) { probed = engine; }

void RecordFrameTime(double milliseconds) {
    ++framesRun;
    if (frameTimes.size() < kFramesKept) {
        frameTimes.push_back(static_cast<float>(milliseconds));
    } else {
        frameTimes[nextFrame] = static_cast<float>(milliseconds);
        nextFrame = (nextFrame + 1) % kFramesKept;
    }
}

}  // namespace eng::web

extern "C" {

// The screen's widgets as JSON (see UiSnapshot), "null" before the engine runs.
EMSCRIPTEN_KEEPALIVE const char* switchback_ui_state() {
    using namespace eng::web;
    if (!probed) return Keep("null");
    return Keep(eng::UiSnapshot::Describe(*probed).dump());
}

// The drawing camera's world position as [x, y, z] (it follows the action), "null" without one.
EMSCRIPTEN_KEEPALIVE const char* switchback_camera() {
    using namespace eng::web;
    const eng::RenderRegistry* registry = probed ? eng::RenderRegistry::Find(*probed) : nullptr;
    const eng::Camera* camera = registry ? registry->ActiveCamera() : nullptr;
    if (!camera) return Keep("null");
    const glm::vec3 p = camera->gameObject().transform().position();
    return Keep(nlohmann::json::array({p.x, p.y, p.z}).dump());
}

// The int a settings store file holds under `key`, or `fallback`: through the game's own store when it
// has the file open (a second connection would not see its log), else from the file.
EMSCRIPTEN_KEEPALIVE int switchback_saved_int(const char* path, const char* key, int fallback) {
    if (eng::SettingsStore* open = eng::SettingsStore::OpenAt(path)) return open->GetInt(key, fallback);
    eng::SettingsStore store(path);
    return store.GetInt(key, fallback);
}

// Writes an int into a settings store file, through the game's own store when it has the file open
// (committed with the frame's writes, then synced like them), else straight into the file. The browser
// test prepares a save with it before a reload.
EMSCRIPTEN_KEEPALIVE void switchback_save_int(const char* path, const char* key, int value) {
    if (eng::SettingsStore* open = eng::SettingsStore::OpenAt(path)) {
        open->SetInt(key, value);
        return;
    }
    eng::SettingsStore store(path);
    store.SetInt(key, value);
}

// The world position [x, y, z] of the first active object of that name in the active scene, "null" when
// there is none.
EMSCRIPTEN_KEEPALIVE const char* switchback_object(const char* name) {
    using namespace eng::web;
    eng::Scene* scene = probed ? probed->scenes().activeScene() : nullptr;
    const eng::GameObject* object = scene ? scene->Find(name) : nullptr;
    if (!object) return Keep("null");
    const glm::vec3 p = object->transform().position();
    return Keep(nlohmann::json::array({p.x, p.y, p.z}).dump());
}

// {"device": whether an audio device plays, "sounds": [clip, ...]}: the clips that started audibly since
// the last call (the first call turns the engine's sound history on, which the game leaves off).
EMSCRIPTEN_KEEPALIVE const char* switchback_sounds() {
    using namespace eng::web;
    if (!probed) return Keep("null");
    eng::AudioSystem& audio = probed->audio();
    nlohmann::json sounds = nlohmann::json::array();
    for (const eng::AudioEvent& event : audio.events())
        if (event.audible()) sounds.push_back(event.clip);
    audio.ClearEvents();
    if (!audio.recording()) audio.setRecording(true);
    return Keep(nlohmann::json{{"device", !audio.silent()}, {"sounds", sounds}}.dump());
}

// {"frames": n, "mean": ms, "p50": ms, "p95": ms, "max": ms} over the last frames' work.
EMSCRIPTEN_KEEPALIVE const char* switchback_frame_stats() {
    using namespace eng::web;
    std::vector<float> sorted = frameTimes;
    std::sort(sorted.begin(), sorted.end());
    nlohmann::json out = {{"frames", framesRun}};
    if (!sorted.empty()) {
        double sum = 0;
        for (float t : sorted) sum += t;
        out["mean"] = sum / static_cast<double>(sorted.size());
        out["p50"] = sorted[sorted.size() / 2];
        out["p95"] = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
        out["max"] = sorted.back();
    }
    return Keep(out.dump());
}

}  // extern "C"

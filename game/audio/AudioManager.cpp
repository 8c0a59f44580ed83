/*
 * Plays the game's music and effects through two audio sources, with clips held by role and loaded
 * from a JSON file. Create builds the root object, its two child sources and the clip set; Awake
 * claims the shared instance pointer and OnDestroy releases it. LoadClips resolves each entry
 * through Field to a clip member and records its loop flag in loops_, which Loops reads back. The
 * play, pause and mute calls fetch their source through one checked lookup, so an unset source is
 * logged and the call does nothing.
 */
#include "game/audio/AudioManager.h"

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Pref.h"

namespace sb {

AudioManager* AudioManager::instance = nullptr;

namespace {

// Resolves a source handle for a single call; field is only the name put in the log. Callers test
// the result, so a missing source costs an error line instead of a null dereference.
eng::AudioSource* Source(const eng::Handle<eng::AudioSource>& h, const char* field) {
    eng::AudioSource* s = h.get();
    if (!s) eng::Log::Error(std::string("AudioManager: ") + field + " is not set");
    return s;
}

}  // namespace

AudioManager& AudioManager::Create(eng::Scene& scene, const std::string& clipsFile) {
    // A living manager is returned as it is: scene and clipsFile are then ignored and no clips are
    // reloaded.
    if (instance && instance->IsAlive()) return *instance;
    eng::GameObject& root = scene.CreateObject("AudioManager");
    auto& m = root.AddComponent<AudioManager>();
    // Both sources hang under the root, which is the object Awake hands to DontDestroyOnLoad.
    auto& music = scene.CreateObject("AudioMusic", &root.transform()).AddComponent<eng::AudioSource>();
    music.loop = true;
    auto& sfx = scene.CreateObject("AudioSfx", &root.transform()).AddComponent<eng::AudioSource>();
    m.audioSource1 = &music;
    m.audioSource2 = &sfx;
    // The result is dropped on purpose of the flow: a manager with missing clips is still
    // returned, and LoadClips has already logged what is wrong.
    m.LoadClips(clipsFile);
    return m;
}

void AudioManager::Awake() {
    if (instance && instance != this && instance->IsAlive()) {
        // A later scene that also holds a manager keeps the first one and drops its own.
        scene().Destroy(gameObject());
        // Leaves before instance is written, so the pointer goes on naming the manager that stays.
        return;
    }
    instance = this;
    engine().scenes().DontDestroyOnLoad(gameObject());
    // Follow the saved switches from the start; the race scene and the settings panel apply them again.
    if (auto* s = audioSource1.get()) s->setMute(Pref::GetMussic() != 1);
    // Any saved value other than 1 mutes. A source that is not set at this point is skipped
    // without a log, unlike in the play calls.
    if (auto* s = audioSource2.get()) s->setMute(Pref::GetSfx() != 1);
}

void AudioManager::OnDestroy() {
    // The comparison matters for a duplicate dropped by Awake: its destruction must not clear the
    // pointer to the manager that stays.
    if (instance == this) instance = nullptr;
}

namespace {

// Every clip role with one clip, by its field.
const std::unordered_map<std::string, AudioManager::Clip AudioManager::*>& Roles() {
    // Built once, on first use. The keys must match the role strings of the clips file exactly,
    // case included. Rocks is absent because it is an array, which Field resolves by index.
    static const std::unordered_map<std::string, AudioManager::Clip AudioManager::*> roles = {
        {"Tap", &AudioManager::Tap},
        {"Home", &AudioManager::Home},
        {"Step", &AudioManager::Step},
        {"Car", &AudioManager::Car},
        {"Helicopter", &AudioManager::Helicopter},
        {"audioLose", &AudioManager::audioLose},
        {"audioWin", &AudioManager::audioWin},
        {"Balloon", &AudioManager::Balloon},
        {"toolbox", &AudioManager::toolbox},
        {"canoe", &AudioManager::canoe},
        {"spin", &AudioManager::spin},
        {"ting", &AudioManager::ting},
        {"TimeCD", &AudioManager::TimeCD},
        {"Climp", &AudioManager::Climp},
        {"Claim", &AudioManager::Claim},
        {"Cheer", &AudioManager::Cheer},
        {"Wind", &AudioManager::Wind},
        {"LosePop", &AudioManager::LosePop},
        {"PhaoGiay", &AudioManager::PhaoGiay},
        {"bicycle", &AudioManager::bicycle},
        {"Snow", &AudioManager::Snow},
        {"Drilling", &AudioManager::Drilling},
        {"kaya", &AudioManager::kaya},
        {"UseMoney", &AudioManager::UseMoney},
        {"Build", &AudioManager::Build},
        {"PickupMoney", &AudioManager::PickupMoney},
        {"ClaimToolbox", &AudioManager::ClaimToolbox},
    };
    return roles;
}

}  // namespace

// Finds the member a clips entry fills, or nullptr if there is none. Rocks takes index 0 or 1;
// every other role is a single clip, so "Tap" with index 1 is refused instead of overwriting Tap.
AudioManager::Clip* AudioManager::Field(const std::string& role, int index) {
    if (role == "Rocks")
        return index >= 0 && index < static_cast<int>(Rocks.size()) ? &Rocks[static_cast<size_t>(index)]
                                                                    : nullptr;
    auto it = Roles().find(role);
    if (it == Roles().end() || index != 0) return nullptr;
    // The table holds pointers to members, so the entry is bound to this manager before its
    // address is taken.
    return &(this->*(it->second));
}

// Reads and parses before clearing anything, so an unreadable or malformed file leaves the present
// clips in place. Past that point the old set is gone, and a bad entry is skipped while the rest
// still load.
bool AudioManager::LoadClips(const std::string& clipsFile) {
    eng::Resources& res = engine().resources();
    auto text = res.LoadText(clipsFile);
    if (!text) {
        eng::Log::Error(clipsFile + ": cannot be read; the game plays no sounds");
        return false;
    }
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value for
    // the test below.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        eng::Log::Error(clipsFile + ": not a JSON array of clips");
        return false;
    }
    // The file is the whole clip set: a role it does not list has no clip afterwards.
    for (const auto& [role, member] : Roles()) (this->*member).reset();
    for (auto& r : Rocks) r.reset();
    // The keys are raw clip addresses. Entries of released clips must go, or a new clip at the
    // same address could inherit an old flag.
    loops_.clear();
    bool ok = true;
    // Entries are numbered from 0, as in the array. A failure makes the final result false but
    // does not end the loop.
    auto fail = [&](size_t i, const std::string& why) {
        eng::Log::Error(clipsFile + ": entry " + std::to_string(i) + ": " + why);
        ok = false;
    };
    // Clip files are named relative to the folder of the clips file: "Audio/clips.json" gives
    // "Audio/", so a file "tap.wav" is looked up as "Audio/tap.wav".
    std::string folder =
        clipsFile.find('/') == std::string::npos ? "" : clipsFile.substr(0, clipsFile.rfind('/') + 1);
    for (size_t i = 0; i < doc.size(); ++i) {
        const nlohmann::json& e = doc[i];
        if (!e.is_object()) {
            fail(i, "not an object");
            continue;
        }
        // The type is tested before the value is read, because get<std::string> throws on anything
        // that is not a string.
        if (!e.contains("role") || !e["role"].is_string()) {
            fail(i, "field \"role\" is missing or not a string");
            continue;
        }
        if (!e.contains("file") || !e["file"].is_string()) {
            fail(i, "field \"file\" is missing or not a string");
            continue;
        }
        if (e.contains("loop") && !e["loop"].is_boolean()) {
            fail(i, "field \"loop\" is not true or false");
            continue;
        }
        if (e.contains("index") && !e["index"].is_number_integer()) {
            fail(i, "field \"index\" is not an integer");
            continue;
        }
        std::string role = e["role"].get<std::string>();
        int index = e.contains("index") ? e["index"].get<int>() : 0;
        Clip* field = Field(role, index);
        if (!field) {
            fail(i, "no clip role \"" + role + "\" with index " + std::to_string(index));
            continue;
        }
        *field = engine().audio().LoadClip(res.PathOf(folder + e["file"].get<std::string>()));
        // If two entries yield the same clip object they share one flag, and the later entry
        // decides it.
        loops_[field->get()] = e.value("loop", false);
    }
    // A role without a clip would only show up as a silent moment in play; say so now.
    for (const auto& [role, member] : Roles())
        if (!(this->*member)) {
            eng::Log::Error(clipsFile + ": no clip for role \"" + role + "\"");
            ok = false;
        }
    // Rocks is not part of Roles(), so its slots are checked separately.
    for (size_t k = 0; k < Rocks.size(); ++k)
        if (!Rocks[k]) {
            eng::Log::Error(clipsFile + ": no clip for role \"Rocks\" with index " + std::to_string(k));
            ok = false;
        }
    return ok;
}

bool AudioManager::Loops(const Clip& clip) const {
    auto it = loops_.find(clip.get());
    // A clip without an entry counts as not looping.
    return it != loops_.end() && it->second;
}

void AudioManager::Sfx(const Clip& clip, float voloum) {
    if (auto* s = Source(audioSource2, "audioSource2")) s->PlayOneShot(clip, voloum);
}

void AudioManager::Mussic(const Clip& clip, float voloum) {
    if (auto* s = Source(audioSource1, "audioSource1")) {
        // Clip and volume are in place before Play, so playback starts with the new values.
        s->clip = clip;
        s->setVolume(voloum);
        s->Play();
    }
}

void AudioManager::SetMussic(bool status) {
    if (auto* s = Source(audioSource1, "audioSource1")) {
        // Only the mute flag changes here; clip and volume stay as the last Mussic or MussicOff
        // call left them.
        s->setMute(!status);
        s->Play();
    }
}

void AudioManager::SetSfx(bool status) {
    if (auto* s = Source(audioSource2, "audioSource2")) {
        s->setMute(!status);
        s->Play();
    }
}

void AudioManager::SetSfx() {
    // Leaves the mute flag alone, in contrast to the overload that takes a status.
    if (auto* s = Source(audioSource2, "audioSource2")) s->Pause();
}

void AudioManager::MussicOff() {
    if (auto* s = Source(audioSource1, "audioSource1")) {
        // The zero stays on the source, so the music is silent until Mussic sets a volume again;
        // SetMussic does not restore it.
        s->setVolume(0);
        s->Play();
    }
}

void AudioManager::SetOffMussic() { MussicOff(); }

void AudioManager::PauseMussic() {
    if (auto* s = Source(audioSource1, "audioSource1")) s->Pause();
}

void AudioManager::SetAduioTap() {
    if (auto* s = Source(audioSource2, "audioSource2")) {
        s->PlayOneShot(Tap, 1);
        s->Pause();
    }
}

}  // namespace sb

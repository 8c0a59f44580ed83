#pragma once
// AudioSystem: the audio device (SDL_mixer: one chunk per clip file, one channel per playing voice) or,
// when silent or when no device opens, a backend that plays nothing. Both record every source action.
// Owned by Engine; it owns the clip cache and all sample data.
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEvent.h"

namespace eng {

class AudioSystem {
public:
    // resourcesRoot: folder that relative clip paths are looked up in first.
    explicit AudioSystem(bool silent, std::string resourcesRoot = "");
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // True when nothing reaches a device (asked for, or the device failed to open). The device opens on a
    // thread of its own from the first clip or sound on; this and StartVoice wait for it, nothing else does.
    bool silent();

    // The clip at `path` (relative paths: under the resources folder, else as given), loaded once and
    // shared. Never null: a missing or unreadable file is logged once, naming it, and gives a clip that
    // plays nothing. The clip is named after the file's stem ("Audio/Tap.ogg" -> "Tap").
    std::shared_ptr<AudioClip> LoadClip(const std::string& path);

    // Every Play, PlayOneShot, Stop, Pause and UnPause of every source, oldest first, while recording
    // (the default). The oldest half is dropped once kMaxEvents are held, so a long headless run stays
    // bounded. Turning recording off drops the history and records nothing more.
    static constexpr size_t kMaxEvents = 100000;
    const std::vector<AudioEvent>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    bool recording() const { return recording_; }
    void setRecording(bool on);
    void Record(AudioEvent event);

    // One playback on a device channel. A voice stays valid while its channel plays (or holds paused)
    // that playback; every call below ignores invalid voices and does nothing when silent.
    struct Voice {
        int channel = -1;
        uint64_t serial = 0;
    };
    // volume 0..1 (0 when muted). Returns an invalid voice when silent, without samples or channels.
    Voice StartVoice(const AudioClip& clip, bool loop, float volume, bool paused);
    bool VoiceActive(const Voice& voice) const;
    void StopVoice(const Voice& voice);
    void PauseVoice(const Voice& voice);
    void ResumeVoice(const Voice& voice);
    void SetVoiceVolume(const Voice& voice, float volume);

private:
    std::string Resolve(const std::string& path) const;
    int FreeChannel();
    // On the opening thread: loads the mixer and opens the device; the reason it failed, or empty.
    std::string OpenDevice();
    // Starts the opening thread unless it ran or the system is silent.
    void BeginOpen();
    // Waits for the opening thread, if any, and loads the samples of the clips asked for meanwhile.
    void AwaitDevice();
    void LoadChunk(AudioClip& clip);

    bool open_ = false;
    bool wantDevice_ = false;  // a device is asked for and its opening has not started
    bool opening_ = false;
    std::thread opener_;
    std::string openError_;  // written by the opening thread before it ends
    std::vector<std::shared_ptr<AudioClip>> pendingChunks_;
    std::string root_;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;  // by resolved path
    std::vector<uint64_t> channelSerial_;  // serial of the voice each channel last started
    uint64_t nextSerial_ = 1;
    std::vector<AudioEvent> events_;
    bool recording_ = true;
};

}  // namespace eng

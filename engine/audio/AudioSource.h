#pragma once
// AudioSource: plays a clip (looped or once) and one-shots on its object, with a volume and a mute flag
// that are independent of each other. Holds shared references to its clips; voices live in AudioSystem.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Component.h"

namespace eng {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;         // read by Play
    bool playOnAwake = false;  // play `clip` whenever the source is enabled

    // 0..1; a muted source stays silent at any volume, and volume 0 is silent when unmuted.
    float volume() const { return volume_; }
    void setVolume(float volume);
    bool mute() const { return mute_; }
    void setMute(bool mute);

    // Starts `clip` from the beginning and lifts a pause (paused one-shots carry on too).
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Holds the clip and one-shots; one-shots started while paused wait until UnPause or Play.
    void Pause();
    void UnPause();
    // Plays `oneShot` once over whatever the source plays, at volume × volumeScale. Null is reported.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);

    // The clip started by Play is running: not stopped, not paused and (unless it loops) not over. The
    // silent backend measures the clip's length in unscaled frame time; a clip of unknown length plays
    // until stopped.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds the current clip has played (unscaled time, wrapped for loops when the length is known).
    float time() const;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    struct OneShotVoice {
        AudioSystem::Voice voice;
        float scale = 1;
    };
    AudioSystem& audio() const;
    void Record(AudioEvent::Action action, const std::string& clipName, float volume, bool loop, bool paused);
    void ApplyVolumes();
    float Effective(float scale) const { return mute_ ? 0 : volume_ * scale; }

    float volume_ = 1;
    bool mute_ = false;
    bool playing_ = false;  // Play ran and neither Stop nor the clip's end has come
    bool paused_ = false;
    bool playingLoop_ = false;
    float elapsed_ = 0;
    std::shared_ptr<AudioClip> playingClip_;
    AudioSystem::Voice main_;
    std::vector<OneShotVoice> oneShots_;
};

}  // namespace eng

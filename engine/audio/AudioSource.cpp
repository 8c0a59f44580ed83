/*
 * Turns calls on a source into voices of the AudioSystem and events in its history, on the same
 * path with or without a device. Pause, UnPause and Stop act on main_ and the one-shots together,
 * while Play replaces only main_. Because a silent system gives no voice to ask, Update keeps a
 * clock in elapsed_, which time reports and isPlaying falls back on.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {

AudioSystem& AudioSource::audio() const { return engine().audio(); }

void AudioSource::Record(AudioEvent::Action action, const std::string& clipName, float volume, bool loop,
                         bool paused) {
    if (!audio().recording()) return;
    AudioEvent e;
    e.source = gameObject().name();
    e.clip = clipName;
    e.volume = volume;
    e.mute = mute_;
    e.loop = loop;
    e.action = action;
    e.paused = paused;
    audio().Record(std::move(e));
}

void AudioSource::setVolume(float volume) {
    // std::clamp lets NaN through, as every comparison with it is false, so NaN is turned into 0
    // first.
    volume_ = std::isnan(volume) ? 0 : std::clamp(volume, 0.0f, 1.0f);
    ApplyVolumes();
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    ApplyVolumes();
}

void AudioSource::ApplyVolumes() {
    auto& a = audio();
    a.SetVoiceVolume(main_, Effective(1));
    for (auto& s : oneShots_) a.SetVoiceVolume(s.voice, Effective(s.scale));
}

void AudioSource::Play() {
    auto& a = audio();
    a.StopVoice(main_);
    main_ = {};
    if (paused_) {
        paused_ = false;
        for (auto& s : oneShots_) a.ResumeVoice(s.voice);
    }
    // A snapshot for this playback: changing `clip` or `loop` later has no effect on it until the
    // next Play.
    playingClip_ = clip;
    playing_ = clip != nullptr;
    playingLoop_ = loop;
    elapsed_ = 0;
    if (clip) main_ = a.StartVoice(*clip, loop, Effective(1), false);
    Record(AudioEvent::Play, clip ? clip->name() : std::string(), volume_, loop, false);
}

void AudioSource::Stop() {
    auto& a = audio();
    a.StopVoice(main_);
    main_ = {};
    for (auto& s : oneShots_) a.StopVoice(s.voice);
    oneShots_.clear();
    playing_ = false;
    paused_ = false;
    // playingClip_ is kept after a stop, so the event can still name the clip.
    Record(AudioEvent::Stop, playingClip_ ? playingClip_->name() : std::string(), volume_, playingLoop_,
           false);
}

void AudioSource::Pause() {
    auto& a = audio();
    paused_ = true;
    a.PauseVoice(main_);
    for (auto& s : oneShots_) a.PauseVoice(s.voice);
    Record(AudioEvent::Pause, playingClip_ ? playingClip_->name() : std::string(), volume_, playingLoop_,
           true);
}

void AudioSource::UnPause() {
    auto& a = audio();
    paused_ = false;
    a.ResumeVoice(main_);
    for (auto& s : oneShots_) a.ResumeVoice(s.voice);
    Record(AudioEvent::UnPause, playingClip_ ? playingClip_->name() : std::string(), volume_, playingLoop_,
           false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("PlayOneShot on " + gameObject().name() + " without a clip");
        return;
    }
    auto& a = audio();
    // Drops the finished one-shots, which nothing else does while the source goes on playing;
    // without it the list would grow with each call.
    std::erase_if(oneShots_, [&](const OneShotVoice& s) { return !a.VoiceActive(s.voice); });
    float scale = std::isnan(volumeScale) ? 0 : std::max(volumeScale, 0.0f);
    auto voice = a.StartVoice(*oneShot, false, Effective(scale), paused_);
    if (voice.channel >= 0) oneShots_.push_back({voice, scale});
    // Recorded even when no voice started. Volume 0.5 with scale 3 gives 1.5, recorded as 1; mute
    // is a separate field.
    Record(AudioEvent::OneShot, oneShot->name(), std::min(volume_ * scale, 1.0f), false, paused_);
}

bool AudioSource::isPlaying() const {
    if (!playing_ || paused_) return false;
    if (!audio().silent()) return audio().VoiceActive(main_);
    // playingClip_ cannot be null here, since Play sets playing_ only when there is a clip.
    return playingLoop_ || !playingClip_->hasLength() || elapsed_ < playingClip_->length();
}

float AudioSource::time() const {
    if (!playing_ || !playingClip_) return 0;
    float len = playingClip_->length();
    if (len <= 0) return elapsed_;
    // At 5 s into a 2 s clip, a loop reports 1 and a single playback stays at 2.
    return playingLoop_ ? std::fmod(elapsed_, len) : std::min(elapsed_, len);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::Update() {
    if (!playing_ || paused_) return;
    elapsed_ += engine().time().unscaledDeltaTime();
    if (!isPlaying()) playing_ = false;  // the clip ran out
}

void AudioSource::OnDisable() {
    // A hidden source falls silent, as a hidden object makes no sound.
    if (playing_ || !oneShots_.empty()) Stop();
}

}  // namespace eng

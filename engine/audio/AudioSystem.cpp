/*
 * Opens the audio device late, caches clips by resolved path and hands out voices on mixer
 * channels. LoadClip, silent and StartVoice set the opening off through BeginOpen; until
 * AwaitDevice has joined the opener, open_ stays false and new clips queue in pendingChunks_ for
 * their samples. Of the members, the opener writes only openError_, which is read after the join,
 * so no lock is needed. The calls that act on a voice go through VoiceActive, which turns stale
 * voices away.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/app/Log.h"
#include "engine/app/internal/SdlLibrary.h"
#include "engine/audio/internal/MixerLibrary.h"

namespace eng {

namespace {
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

const SdlLibrary& Sdl() { return SdlLibrary::Get(); }
const MixerLibrary& Mix() { return MixerLibrary::Get(); }

// Maps 0..1 onto the mixer's integer scale, whose maximum is 128: 0.5 gives 64, and a one-shot
// scaled above 1 is held at 128.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

AudioSystem::AudioSystem(bool silent, std::string resourcesRoot) : root_(std::move(resourcesRoot)) {
    wantDevice_ = !silent;
}

void AudioSystem::BeginOpen() {
    if (!wantDevice_) return;
    // Cleared at once, so the opening is tried a single time, even if it fails.
    wantDevice_ = false;
    // Loading the mixer and probing the device take tens of milliseconds (more without a sound server):
    // done beside the first frames, from the first clip asked for on (by then the window, the GL driver and
    // the font library are loaded, which would otherwise queue with it on the loader's lock), and waited for
    // only when a sound first starts.
    opening_ = true;
#ifdef __EMSCRIPTEN__
    // The browser runs no threads, and its audio opens at once (it plays from the first tap on).
    openError_ = OpenDevice();
#else
    opener_ = std::thread([this] { openError_ = OpenDevice(); });
#endif
}

std::string AudioSystem::OpenDevice() {
    // A library that did not load ends the attempt before anything is called through it.
    for (const std::string* missing : {&Sdl().error, &Mix().error})
        if (!missing->empty()) return *missing;
    if (Sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Sdl().SDL_GetError();
    Mix().Mix_Init(MIX_INIT_OGG);
    if (Mix().Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string why = Sdl().SDL_GetError();
        // Undoes the steps taken so far, because the destructor closes nothing when open_ is
        // false.
        Mix().Mix_Quit();
        Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return why;
    }
    return {};
}

void AudioSystem::AwaitDevice() {
    BeginOpen();
    if (!opening_) return;
    // Joining also makes the opener's write to openError_ visible here, so the string must not be
    // read earlier.
    if (opener_.joinable()) opener_.join();
    opening_ = false;
    if (!openError_.empty()) {
        Log::Warning("audio: no audio device (" + openError_ + "); sound is off");
        pendingChunks_.clear();
        return;
    }
    open_ = true;
    // One entry per channel. Serial 0 means no voice yet, as nextSerial_ starts at 1.
    channelSerial_.assign(static_cast<size_t>(Mix().Mix_AllocateChannels(kInitialChannels)), 0);
    for (auto& clip : pendingChunks_) LoadChunk(*clip);
    pendingChunks_.clear();
}

bool AudioSystem::silent() {
    AwaitDevice();
    return !open_;
}

AudioSystem::~AudioSystem() {
    // Destroying a std::thread that is still joinable would terminate the program.
    if (opener_.joinable()) opener_.join();
    // The device may have opened without anyone waiting for it; open_ is settled here so that it
    // still gets closed.
    if (opening_) opening_ = false, open_ = openError_.empty();
    if (!open_) return;
    Mix().Mix_HaltChannel(-1);
    for (auto& [path, clip] : clips_) {
        if (clip->chunk_) Mix().Mix_FreeChunk(clip->chunk_);
        clip->chunk_ = nullptr;  // clips held elsewhere outlive the device silently
    }
    Mix().Mix_CloseAudio();
    Mix().Mix_Quit();
    Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The normalized result is the cache key, so "Audio/./Tap.ogg" and "Audio/Tap.ogg" share one clip.
std::string AudioSystem::Resolve(const std::string& path) const {
    namespace fs = std::filesystem;
    fs::path p(path);
    if (p.is_relative() && !root_.empty()) {
        fs::path under = fs::path(root_) / p;
        std::error_code ec;
        if (fs::exists(under, ec)) return under.lexically_normal().string();
    }
    return p.lexically_normal().string();
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& path) {
    BeginOpen();
    std::string resolved = Resolve(path);
    if (auto it = clips_.find(resolved); it != clips_.end()) return it->second;

    std::string name = std::filesystem::path(path).stem().string();
    std::error_code ec;
    bool exists = std::filesystem::is_regular_file(resolved, ec);
    std::shared_ptr<AudioClip> clip;
    if (!exists) {
        Log::Error("audio clip " + path + ": file not found");
        clip = std::make_shared<AudioClip>(name, resolved);
    } else if (open_) {
        clip = std::make_shared<AudioClip>(name, resolved);
        LoadChunk(*clip);
    } else {
        clip = std::make_shared<AudioClip>(name, resolved);
        clip->lengthFromFile_ = true;
        // The device is still opening: the samples (and the length) come once it is there.
        if (opening_) pendingChunks_.push_back(clip);
    }
    // Clips for missing files are cached as well, which keeps the error to one per path.
    clips_.emplace(resolved, clip);
    return clip;
}

// Replaces any length read from the file headers with one taken from the decoded samples; on
// failure the length is unknown and the file is not asked again.
void AudioSystem::LoadChunk(AudioClip& clip) {
    Mix_Chunk* chunk = Mix().Mix_LoadWAV(clip.path().c_str());
    float length = -1;
    if (!chunk) {
        Log::Error("audio clip " + clip.path() + ": " + Sdl().SDL_GetError());
    } else {
        int freq = 0, channels = 0;
        Uint16 format = 0;
        if (Mix().Mix_QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0) {
            int bytes = SDL_AUDIO_BITSIZE(format) / 8;
            // The chunk is already in the device's format, so its spec applies: 176400 bytes at
            // 44100 Hz, 2 channels and 2 bytes a sample last 1 s.
            length = static_cast<float>(chunk->alen) / static_cast<float>(freq * channels * bytes);
        }
    }
    clip.length_ = length;
    clip.lengthFromFile_ = false;
    clip.chunk_ = chunk;
}

void AudioSystem::setRecording(bool on) {
    recording_ = on;
    // Swapping with an empty vector gives the memory back, which clear() would not.
    if (!on) std::vector<AudioEvent>().swap(events_);
}

void AudioSystem::Record(AudioEvent event) {
    if (!recording_) return;
    // Dropping half at a time keeps the costly shift rare: at 100000 events 50000 go, and the next
    // shift is 50000 records away.
    if (events_.size() >= kMaxEvents) events_.erase(events_.begin(), events_.begin() + kMaxEvents / 2);
    events_.push_back(std::move(event));
}

// Returns the first idle channel, else doubles the channels (32, 64, 128, 256) and returns the
// first new one, whose index is the old count. Gives -1 at the limit or when no channel was added.
int AudioSystem::FreeChannel() {
    int count = static_cast<int>(channelSerial_.size());
    for (int ch = 0; ch < count; ++ch)
        if (!Mix().Mix_Playing(ch)) return ch;  // paused channels count as playing, so they keep their voice
    if (count >= kMaxChannels) return -1;
    int grown = Mix().Mix_AllocateChannels(std::min(count * 2, kMaxChannels));
    channelSerial_.resize(static_cast<size_t>(grown), 0);
    return grown > count ? count : -1;
}

AudioSystem::Voice AudioSystem::StartVoice(const AudioClip& clip, bool loop, float volume, bool paused) {
    AwaitDevice();
    if (!open_ || !clip.chunk_) return {};
    int ch = FreeChannel();
    if (ch < 0) return {};
    // Set before playing, so the start is not heard at the volume of the channel's previous voice.
    Mix().Mix_Volume(ch, MixVolume(volume));
    if (Mix().Mix_PlayChannel(ch, clip.chunk_, loop ? -1 : 0) < 0) return {};
    if (paused) Mix().Mix_Pause(ch);
    Voice v{ch, nextSerial_++};
    channelSerial_[static_cast<size_t>(ch)] = v.serial;
    return v;
}

bool AudioSystem::VoiceActive(const Voice& v) const {
    if (!open_ || v.channel < 0 || v.channel >= static_cast<int>(channelSerial_.size())) return false;
    // Channels are reused: if channel 3 held serial 7 and now plays serial 9, the old voice no
    // longer matches, and stopping it leaves the new sound alone.
    return channelSerial_[static_cast<size_t>(v.channel)] == v.serial && Mix().Mix_Playing(v.channel);
}

void AudioSystem::StopVoice(const Voice& v) {
    if (VoiceActive(v)) Mix().Mix_HaltChannel(v.channel);
}

void AudioSystem::PauseVoice(const Voice& v) {
    if (VoiceActive(v)) Mix().Mix_Pause(v.channel);
}

void AudioSystem::ResumeVoice(const Voice& v) {
    if (VoiceActive(v)) Mix().Mix_Resume(v.channel);
}

void AudioSystem::SetVoiceVolume(const Voice& v, float volume) {
    if (VoiceActive(v)) Mix().Mix_Volume(v.channel, MixVolume(volume));
}

}  // namespace eng

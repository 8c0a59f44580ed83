#pragma once
// AudioClip: a named sound (from a file, or a name only) with its length when known. Clips loaded through
// AudioSystem::LoadClip are shared and cached; their sample data belongs to the AudioSystem.
#include <string>

struct Mix_Chunk;

namespace eng {

class AudioClip {
public:
    // length: seconds, negative when unknown.
    explicit AudioClip(std::string name, std::string path = "", float length = -1);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    float length() const { return length_; }
    bool hasLength() const { return length_ >= 0; }
    // True when the audio device holds this clip's samples (never in the silent backend).
    bool loaded() const { return chunk_ != nullptr; }

private:
    friend class AudioSystem;
    std::string name_;
    std::string path_;
    float length_;
    Mix_Chunk* chunk_ = nullptr;  // owned by the AudioSystem that loaded it; cleared when it shuts down
};

}  // namespace eng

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
    float length() const {
        if (lengthFromFile_) ReadLength();
        return length_;
    }
    bool hasLength() const { return length() >= 0; }
    // True when the audio device holds this clip's samples (never in the silent backend).
    bool loaded() const { return chunk_ != nullptr; }

private:
    friend class AudioSystem;
    // Reads the length from the file's headers (logging, naming the file, when it cannot).
    void ReadLength() const;

    std::string name_;
    std::string path_;
    mutable float length_;
    // The length is read from the file the first time it is asked for: a start-up that loads every clip
    // opens none of the files.
    mutable bool lengthFromFile_ = false;
    Mix_Chunk* chunk_ = nullptr;  // owned by the AudioSystem that loaded it; cleared when it shuts down
};

}  // namespace eng

/*
 * Builds clips and reads a clip's length from its file on request.
 */
#include "engine/audio/AudioClip.h"

#include "engine/app/Log.h"
#include "engine/audio/internal/AudioFileInfo.h"

namespace eng {

AudioClip::AudioClip(std::string name, std::string path, float length)
    : name_(std::move(name)), path_(std::move(path)), length_(length) {}

void AudioClip::ReadLength() const {
    // Cleared before the outcome is known, so an unreadable file is not tried again.
    lengthFromFile_ = false;
    std::string why;
    length_ = AudioFileInfo::ReadLength(path_, &why);
    if (length_ < 0) Log::Warning("audio clip " + path_ + ": length unknown (" + why + ")");
}

}  // namespace eng

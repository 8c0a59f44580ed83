#include "engine/audio/AudioClip.h"

namespace eng {

AudioClip::AudioClip(std::string name, std::string path, float length)
    : name_(std::move(name)), path_(std::move(path)), length_(length) {}

}  // namespace eng

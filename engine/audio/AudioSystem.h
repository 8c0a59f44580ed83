#pragma once
// AudioSystem: the audio device (SDL_mixer) or a silent backend that records what would play. Owned by Engine.
namespace eng {
class AudioSystem {
public:
    explicit AudioSystem(bool silent) : silent_(silent) {}
    bool silent() const { return silent_; }
private:
    bool silent_;
};
}  // namespace eng

#pragma once
// AudioEvent: one action taken on an audio source, as the silent backend records it.
#include <string>

namespace eng {

struct AudioEvent {
    enum Action { Play, OneShot, Stop, Pause, UnPause };

    std::string source;  // name of the source's object
    std::string clip;    // clip name; empty when the source has none
    float volume = 1;    // the source's volume; for a one-shot, times its volume scale
    bool mute = false;   // the source's mute flag at that moment (independent of volume)
    bool loop = false;
    Action action = Play;
    bool paused = false;  // the source was paused, so a one-shot waits silently until it is played again

    // Whether the action makes a sound that can be heard.
    bool audible() const {
        return (action == Play || action == OneShot) && !mute && volume > 0 && !paused && !clip.empty();
    }
};

}  // namespace eng

#pragma once
// AnimationClip: a named stretch of animation with a duration, a loop flag, timed events and an optional
// procedural pose. Plain content data, copied into the controller that uses it.
#include <string>
#include <vector>

#include "engine/anim/ClipPose.h"

namespace eng {

struct AnimationClip {
    // At `time` seconds into the clip, the operation `function` is sent to the animator's object
    // (GameObject::SendMessage), once per pass through the clip.
    struct Event {
        float time = 0;
        std::string function;
    };

    std::string name;
    float duration = 1;  // seconds at speed 1
    bool loop = false;
    std::vector<Event> events;
    ClipPose pose;
};

}  // namespace eng

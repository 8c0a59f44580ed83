#pragma once
// MoveParaliding: the glide mover on the player's racer: a straight glide 76 down and 250 forward at 40
// units per second, and the flag that a flight or glide is under way.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace sb {

class MoveParaliding : public eng::Component {
public:
    inline static const glm::vec3 kGlide{0.0f, -76.0f, 250.0f};
    static constexpr float kGlideSpeed = 40.0f;

    bool isFly = false;   // a flight or glide is under way
    eng::TweenHandle tw;  // the current glide

    // Starts a glide from the racer's present position (replacing one under way).
    void MoveObject();
    // Pauses the glide.
    void PauseTween();
};

}  // namespace sb

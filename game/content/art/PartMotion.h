#pragma once
// PartMotion: keeps one part of a model moving while it is shown: a steady spin (rotors, a drill bit) or a
// swing to and fro (legs, arms, paddles) about a local axis, on top of the part's resting rotation,
// optionally only while the model's animator plays a given state. Pure looks; nothing reads it. Owned by
// the part's object.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Animator;
}

namespace sb {

class PartMotion : public eng::Component {
public:
    PartMotion() = default;
    PartMotion(const glm::vec3& spinAxis, float degreesPerSecond)
        : axis(spinAxis), spinDegreesPerSecond(degreesPerSecond) {}

    glm::vec3 axis{0.0f, 1.0f, 0.0f};  // local, unit length
    float spinDegreesPerSecond = 0;
    float swingDegrees = 0;    // peak of the swing
    float swingFrequency = 0;  // cycles per second
    float swingPhase = 0;      // 0..1 of a cycle, so left and right limbs swing in turn
    // When set, the part moves only while this animator plays one of `whileStates` and rests otherwise.
    eng::Handle<eng::Animator> animator;
    std::vector<std::string> whileStates;

    // The rotation the motion adds `seconds` after it started.
    glm::quat At(float seconds) const;

    void Start() override;
    void LateUpdate() override;

private:
    glm::quat rest_{1, 0, 0, 0};
    float time_ = 0;
};

}  // namespace sb

/*
 * Derives a part's rotation from its running time and applies it on top of the rest rotation taken
 * in Start. With whileStates empty the part keeps moving; otherwise a missing animator or another
 * state returns it to rest.
 */
#include "game/content/art/PartMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/scene/Transform.h"

namespace sb {

glm::quat PartMotion::At(float seconds) const {
    constexpr float kTwoPi = 6.28318530718f;
    // 720 degrees per second after 0.6 s is 432, wrapped to 72.
    float degrees = std::fmod(spinDegreesPerSecond * seconds, 360.0f);
    if (swingDegrees != 0)
        degrees += swingDegrees * std::sin(kTwoPi * (swingFrequency * seconds + swingPhase));
    return glm::angleAxis(glm::radians(degrees), axis);
}

void PartMotion::Start() {
    // Has to be read before the first LateUpdate changes the rotation.
    rest_ = transform().localRotation();
    if (!engine().app().animatesLooks()) setEnabled(false);
}

void PartMotion::LateUpdate() {
    if (!whileStates.empty()) {
        const eng::Animator* a = animator.get();
        const bool moving = a && std::any_of(whileStates.begin(), whileStates.end(),
                                             [a](const std::string& s) { return a->IsPlaying(s); });
        if (!moving) {
            // Makes the next run begin at the start of the motion.
            time_ = 0;
            transform().setLocalRotation(rest_);
            return;
        }
    }
    time_ += engine().time().deltaTime();
    // Long runs would lose precision in the sine; a whole number of cycles changes nothing.
    if (time_ > 600.0f) time_ -= 600.0f;
    transform().setLocalRotation(rest_ * At(time_));
}

}  // namespace sb

/*
 * Runs a straight tween from wherever the racer is, pausing the old one before its handle is
 * overwritten.
 */
#include "game/vehicles/MoveParaliding.h"

#include "engine/tween/Tweens.h"

namespace sb {

void MoveParaliding::MoveObject() {
    tw.Pause();
    const glm::vec3 p = transform().position();
    const glm::vec3 target = p + kGlide;
    // The offset is about 261.3 long, so at 40 units per second the glide lasts about 6.5 s.
    tw = eng::Tweens::Move(transform(), target, glm::length(target - p) / kGlideSpeed)
             .SetEase(eng::Ease::Linear);
}

void MoveParaliding::PauseTween() { tw.Pause(); }

}  // namespace sb

#include "game/race/FollowTarget.h"

namespace sb {

void FollowTarget::LateUpdate() {
    // LateUpdate runs after the path followers and tweens of the frame, so the next physics step sees
    // the zone where the racer is.
    if (eng::GameObject* t = target.get()) transform().setPosition(t->transform().position() + offset);
}

}  // namespace sb

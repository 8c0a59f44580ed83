/*
 * Tweens the object upward from wherever it stands at each enable.
 */
#include "game/minigame/Factory.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace sb {

void Factory::OnEnable() {
    eng::Tweens::Move(transform(), transform().position() + glm::vec3(0.0f, kRise, 0.0f), kRiseTime);
}

}  // namespace sb

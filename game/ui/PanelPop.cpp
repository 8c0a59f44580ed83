/*
 * Resets the scale on each enable so that the growth always replays.
 */
#include "game/ui/PanelPop.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace sb {

void PanelPop::OnEnable() {
    transform().setLocalScale(glm::vec3(from));
    eng::Tweens::Scale(transform(), 1.0f, duration);
}

}  // namespace sb

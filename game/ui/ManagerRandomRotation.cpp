/*
 * Clears colour and alpha of each listed image that still exists.
 */
#include "game/ui/ManagerRandomRotation.h"

#include "engine/ui/Image.h"

namespace sb {

void ManagerRandomRotation::SetImage() {
    for (auto& h : img)
        if (eng::Image* i = h.get()) i->color = glm::vec4(0.0f);
}

}  // namespace sb

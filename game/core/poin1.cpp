/*
 * Lifts its own object with one relative move, so repeated calls add up.
 */
#include "game/core/poin1.h"

#include "engine/scene/Transform.h"

namespace sb {

void poin1::SetPos() { transform().Translate(glm::vec3(0.0f, 3.0f, 0.0f)); }

}  // namespace sb

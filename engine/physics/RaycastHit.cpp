/*
 * Reaches the hit object through its collider; no collider gives null.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/BoxCollider.h"

namespace eng {

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

}  // namespace eng

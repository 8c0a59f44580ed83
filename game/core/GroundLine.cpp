/*
 * Looks for a landing line in two steps: a ray cast straight down past the feet, then, only if
 * that ray meets no ground, a zero-radius overlap at the feet themselves. Both steps see the
 * Ground layer alone.
 */
#include "game/core/GroundLine.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "game/core/Const.h"
#include "game/core/TrackLayers.h"

namespace sb {

eng::GameObject* GroundLine::AtFeet(eng::PhysicsWorld& physics, const glm::vec3& feet, float above,
                                    float below, float* surfaceY) {
    constexpr uint32_t kGroundMask = 1u << TrackLayers::Ground;
    eng::RaycastHit hit;
    // A ray cannot hit a box from within: the feet inside the ground are found by the overlap below.
    if (physics.Raycast(feet + glm::vec3(0.0f, above, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), above + below,
                        &hit, kGroundMask)) {
        eng::GameObject* ground = hit.gameObject();
        // The ground the ray hit decides: when it is not a line, the search ends without trying
        // the overlap.
        if (!ground || !ground->CompareTag(Const::line)) return nullptr;
        *surfaceY = hit.point.y;
        return ground;
    }
    for (eng::BoxCollider* box : physics.OverlapSphere(feet, 0.0f, kGroundMask))
        if (!box->isTrigger() && box->gameObject().CompareTag(Const::line)) return &box->gameObject();
    return nullptr;
}

}  // namespace sb

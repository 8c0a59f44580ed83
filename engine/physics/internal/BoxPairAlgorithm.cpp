/*
 * Sorts out box pairs that need no contacts before Bullet's own box test runs. CreateFunc places
 * the algorithm in the dispatcher's memory, and processCollision then decides for each pair
 * whether to pass it on.
 */
#include "engine/physics/internal/BoxPairAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

namespace eng {

namespace {
// Static or kinematic and solid (sensors and controllers have no contact response: their contacts are
// trigger events).
bool Unmoved(const btCollisionObject* o) { return o->isStaticOrKinematicObject() && o->hasContactResponse(); }
}  // namespace

void BoxPairAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                        const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                                        btManifoldResult* result) {
    // Both sides must be unmoved: a kinematic box on static ground stops here, a dynamic one goes
    // on to Bullet.
    if (Unmoved(body0->getCollisionObject()) && Unmoved(body1->getCollisionObject())) return;
    btBoxBoxCollisionAlgorithm::processCollision(body0, body1, info, result);
}

btCollisionAlgorithm* BoxPairAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    static_assert(sizeof(BoxPairAlgorithm) == sizeof(btBoxBoxCollisionAlgorithm),
                  "same pool slot as Bullet's");
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxPairAlgorithm));
    // With a null manifold the base class obtains and owns its own.
    return new (memory) BoxPairAlgorithm(nullptr, ci, body0, body1);
}

}  // namespace eng

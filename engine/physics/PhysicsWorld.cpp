/*
 * Forwards the public calls to the PhysicsWorldImpl it owns, so code that includes the public
 * header pulls in no Bullet types. The constructor creates the implementation and copying is
 * deleted, so impl_ is set in every method here. Results and arguments pass through unchanged,
 * except in GetIgnoreLayerCollision.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace eng {

PhysicsWorld::PhysicsWorld(const glm::vec3& gravity) : impl_(std::make_unique<PhysicsWorldImpl>(gravity)) {}

// Defined here because unique_ptr needs the complete PhysicsWorldImpl to delete it; the header has
// just a forward declaration.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(const glm::vec3& gravity) { impl_->setGravity(gravity); }

const glm::vec3& PhysicsWorld::gravity() const { return impl_->gravity(); }

void PhysicsWorld::Step(float dt) { impl_->Step(dt); }
void PhysicsWorld::EndFixedSteps() { impl_->EndFixedSteps(); }

std::vector<BoxCollider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius,
                                                      uint32_t layerMask) {
    return impl_->OverlapSphere(center, radius, layerMask);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit* hit, uint32_t layerMask, bool hitTriggers) {
    return impl_->Raycast(origin, direction, maxDistance, hit, layerMask, hitTriggers);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    impl_->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // The implementation answers whether the layers do collide, hence the negation.
    return !impl_->LayersCollide(layerA, layerB);
}

size_t PhysicsWorld::staticColliderCount() const { return impl_->staticColliderCount(); }

size_t PhysicsWorld::bodyCount() const { return impl_->bodyCount(); }

}  // namespace eng

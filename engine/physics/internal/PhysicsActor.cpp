/*
 * Ties one scene component to the Bullet objects made for it. The constructor stores the owner in
 * the typed pointer its kind selects, and the pose methods turn the owner's transform into the
 * frame that box placements are measured from. ReadBox fills a box's local pose against such a
 * frame, and PlaceZone multiplies it back onto staticFrame, so both must be up to date before a
 * zone is placed.
 */
#include "engine/physics/internal/PhysicsActor.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BoxGeometry.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/scene/GameObject.h"

namespace eng {

PhysicsActor::PhysicsActor(Kind k, Component& o, uint64_t s)
    : kind(k), owner(&o), id(o.InstanceId()), serial(s), transform(&o.transform()) {
    if (kind == Kind::Static) staticCollider = static_cast<BoxCollider*>(&o);
    if (kind == Kind::Body) body = static_cast<RigidBody*>(&o);
    if (kind == Kind::Controller) controller = static_cast<CharacterController*>(&o);
}

PhysicsActor::~PhysicsActor() {
    // Bullet keeps raw pointers to shapes: objects go before their shapes.
    sensor.reset();
    object.reset();
}

GameObject& PhysicsActor::gameObject() const { return owner->gameObject(); }

bool PhysicsActor::IsDynamicBody() const { return kind == Kind::Body && !body->isKinematic(); }

btTransform PhysicsActor::OwnerPose() const {
    if (kind == Kind::Controller)
        return btTransform(btQuaternion::getIdentity(),
                           bullet::ToBt(transform->position() + controller->center()));
    return bullet::MakeTransform(transform->position(), transform->rotation());
}

btTransform PhysicsActor::Frame() const {
    if (kind == Kind::Body && object) return object->getWorldTransform();
    return staticFrame;
}

void PhysicsActor::PlaceZone() {
    zoneBox = staticFrame * boxes[0].local;
    btVector3 min, max;
    geometry::BoxAabb(zoneBox, boxes[0].halfExtents, min, max);
    zoneBounds = btDbvtVolume::FromMM(min, max);
}

bool PhysicsActor::ReadBox(PhysicsBox& box, const btTransform& frame) {
    const Transform& t = box.collider->transform();
    btTransform world(bullet::ToBt(t.rotation()), bullet::ToBt(t.TransformPoint(box.collider->center())));
    box.local = frame.inverse() * world;
    // The absolute value lets mirrored scales through: size 2 at scale -3 gives a half extent of
    // 3. The floor of 1e-4 keeps a zero size or scale from yielding a box with no thickness.
    glm::vec3 half = glm::max(glm::abs(box.collider->size() * t.lossyScale()) * 0.5f, glm::vec3(1e-4f));
    btVector3 he = bullet::ToBt(half);
    bool changed = he != box.halfExtents;
    box.halfExtents = he;
    box.stamp = t.changeStamp();
    return changed;
}

}  // namespace eng

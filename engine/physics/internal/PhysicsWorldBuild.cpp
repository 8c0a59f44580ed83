// PhysicsWorldImpl: building an actor's Bullet objects (shapes, bodies, sensors, zone leaves).
#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace eng {

using bullet::ToBt;
using Kind = PhysicsActor::Kind;

namespace {

constexpr float kFriction = 0.6f;
// A body that may sleep sleeps once it has moved slower than this (units and radians per second) for the
// world's rest time.
constexpr float kRestSpeed = 0.05f;
constexpr float kRestSpin = 0.05f;

// Bullet keeps a box's margin inside its extents; thin boxes get a thinner margin.
std::unique_ptr<btBoxShape> NewBox(const btVector3& half) {
    auto shape = std::make_unique<btBoxShape>(half);
    // A smallest half extent of 0.1 gives a margin of 0.025; from 0.16 upwards the cap of 0.04
    // applies.
    shape->setMargin(std::min<btScalar>(0.04f, 0.25f * half[half.minAxis()]));
    return shape;
}

// Bullet scales forces and impulses by this factor on each axis, so 0 makes the solver unable to
// push the body that way. Freezing X and Z gives (0, 1, 0).
btVector3 LinearFactor(RigidbodyConstraints c) {
    return {HasAll(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasAll(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasAll(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

btVector3 AngularFactor(RigidbodyConstraints c) {
    return {HasAll(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasAll(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasAll(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

}  // namespace

// Each part is guarded by its own pointer or flag, which is cleared afterwards, so a second call
// does nothing. The Bullet objects stay alive in the actor, ready for Rebuild to use again.
void PhysicsWorldImpl::RemoveFromWorld(PhysicsActor& a) {
    if (a.leaf) {
        zones_->remove(a.leaf), ++zoneEdits_, ++zoneLeaves_;
        // Counted down under the layer stored at insertion, not the object's present layer, which
        // may have changed since; otherwise the counts would drift.
        CountZone(a.zoneLayer, -1);
    }
    a.leaf = nullptr;
    if (a.sensorInWorld) world_->removeCollisionObject(a.sensor.get());
    a.sensorInWorld = false;
    if (a.inWorld) {
        // Has to come before the removal, which frees the manifolds this scan reads. A body asleep
        // on top of the object would otherwise stay hanging in the air.
        WakeTouching(*a.object);
        if (a.kind == Kind::Body)
            world_->removeRigidBody(a.rigid());
        else
            world_->removeCollisionObject(a.object.get());
    }
    a.inWorld = false;
}

void PhysicsWorldImpl::WakeTouching(const btCollisionObject& o) {
    for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody0() == &o   ? m->getBody1()
                                         : m->getBody1() == &o ? m->getBody0()
                                                               : nullptr;
        if (!other || m->getNumContacts() == 0) continue;
        // A body's sensor carries the same user pointer as the body, so comparing with b->object
        // lets through contacts with the solid body only.
        if (PhysicsActor* b = PhysicsActor::Of(other); b && b->kind == Kind::Body && b->object.get() == other)
            b->body->Wake();
    }
}

void PhysicsWorldImpl::ApplyBodyGravity(PhysicsActor& a) {
    btRigidBody* r = a.rigid();
    if (!r) return;
    // Gravity is set per body so that useGravity can turn it off for one of them. The wake
    // afterwards lets a sleeping body respond to the new value.
    bool on = a.body->useGravity() && !a.body->isKinematic();
    r->setGravity(on ? ToBt(gravity_) : btVector3(0, 0, 0));
    a.body->Wake();
}

// Takes the actor out of the world, makes new shapes from its colliders and adds it again in the
// way its kind needs. Existing Bullet objects are reused, so a rebuilt body keeps its simulated
// pose and, unless it has just stopped being kinematic, its velocities.
void PhysicsWorldImpl::Rebuild(PhysicsActor& a) {
    a.needsRebuild = false;
    RemoveFromWorld(a);
    // Old shapes live until the objects point at the new ones.
    std::unique_ptr<btCollisionShape> oldShape = std::move(a.shape);
    std::unique_ptr<btCollisionShape> oldSensorShape = std::move(a.sensorShape);
    std::vector<std::unique_ptr<btBoxShape>> oldBoxes;
    for (auto& box : a.boxes) oldBoxes.push_back(std::move(box.shape));

    if (a.kind == Kind::Static) {
        if (a.boxes.empty()) return;
        PhysicsBox& box = a.boxes[0];
        a.staticFrame = a.OwnerPose();
        a.frameStamp = a.transform->changeStamp();
        // Indexed by listIndex, so a static must already have its place in the world's list when
        // it is rebuilt.
        staticStamps_[a.listIndex].stamp = a.frameStamp;
        PhysicsActor::ReadBox(box, a.staticFrame);
        bool trigger = box.collider->isTrigger();
        box.inSensor = trigger;
        box.child = -1;
        if (trigger) {
            a.PlaceZone();
            a.leaf = zones_->insert(a.zoneBounds, &a);
            a.zoneLayer = a.gameObject().layer();
            CountZone(a.zoneLayer, +1);
            ++zoneEdits_, ++zoneLeaves_;
            return;
        }
        box.shape = NewBox(box.halfExtents);
        if (!a.object) a.object = std::make_unique<btCollisionObject>();
        btCollisionObject* o = a.object.get();
        o->setCollisionShape(box.shape.get());
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        o->setWorldTransform(a.staticFrame * box.local);
        o->setUserPointer(&a);
        o->setFriction(kFriction);
        // The world refreshes the bounds of active objects only, so a sleeping static costs no
        // update per step. Adding it computes its first bounds; code that moves it later must
        // refresh them itself.
        o->forceActivationState(ISLAND_SLEEPING);
        world_->addCollisionObject(o, physics_group::kStaticSolid, physics_group::kStaticSolidMask);
        a.inWorld = true;
        return;
    }

    if (a.kind == Kind::Controller) {
        CharacterController& cc = *a.controller;
        a.staticFrame = a.OwnerPose();
        a.frameStamp = a.transform->changeStamp();
        // Bullet's capsule height is the distance between the cap centres: height 1.8 with radius
        // 0.4 gives 1.0. A height below twice the radius gives 0, which is a sphere.
        a.shape =
            std::make_unique<btCapsuleShape>(cc.radius(), std::max(0.0f, cc.height() - 2.0f * cc.radius()));
        if (!a.object) a.object = std::make_unique<btCollisionObject>();
        btCollisionObject* o = a.object.get();
        o->setCollisionShape(a.shape.get());
        o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o->setWorldTransform(a.staticFrame);
        o->setUserPointer(&a);
        // Staying active makes the world refresh the capsule's bounds every step, so its pairs
        // with body triggers follow its movement.
        o->forceActivationState(DISABLE_DEACTIVATION);
        world_->addCollisionObject(o, physics_group::kController, physics_group::kControllerMask);
        a.inWorld = true;
        return;
    }

    // A body: solid boxes in one compound, trigger boxes in a sensor that moves with it. The body's
    // origin (its object's position) is its centre of mass.
    RigidBody& rb = *a.body;
    btTransform pose = a.OwnerPose();
    auto solid = std::make_unique<btCompoundShape>(false);
    auto sensor = std::make_unique<btCompoundShape>(false);
    for (auto& box : a.boxes) {
        PhysicsActor::ReadBox(box, pose);
        box.shape = NewBox(box.halfExtents);
        box.inSensor = box.collider->isTrigger();
        btCompoundShape& into = box.inSensor ? *sensor : *solid;
        // Read before the child is added, so it is the index the child is about to get. Solid and
        // trigger boxes are numbered separately.
        box.child = into.getNumChildShapes();
        into.addChildShape(box.local, box.shape.get());
    }
    bool hasSolid = solid->getNumChildShapes() > 0;
    if (hasSolid)
        a.shape = std::move(solid);
    else
        a.shape = std::make_unique<btSphereShape>(0.05f);  // simulated, but touches nothing

    bool kinematic = rb.isKinematic();
    btScalar mass = kinematic ? 0.0f : rb.mass();
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        a.shape->calculateLocalInertia(mass, inertia);
        // This is the inertia of a unit cube, m/12 * (1 + 1) = m/6. The stand-by sphere's own
        // would be tiny and let small torques spin the body wildly: for mass 3 it is 0.003,
        // against 0.5 here.
        if (!hasSolid) inertia = btVector3(1, 1, 1) * (mass / 6.0f);
    }
    bool fresh = !a.object;
    if (fresh) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, a.shape.get(), inertia);
        info.m_friction = kFriction;
        info.m_restitution = 0;
        a.object = std::make_unique<btRigidBody>(info);
    }
    btRigidBody* r = a.rigid();
    // Only a new body takes its pose and velocities from the component. For a rebuilt one the
    // simulation's values are newer, so just the shape and mass change.
    if (fresh) {
        r->setWorldTransform(pose);
        r->setInterpolationWorldTransform(pose);
        r->setLinearVelocity(ToBt(rb.velocity_));
        r->setAngularVelocity(ToBt(rb.angularVelocity_));
        a.lastFrame = pose;
        a.frameStamp = a.transform->changeStamp();
    } else {
        r->setCollisionShape(a.shape.get());
        r->setMassProps(mass, inertia);
    }
    // Bullet marks a body of mass 0 as static, in its constructor and in setMassProps alike. Both
    // flags are therefore cleared after those calls, and a kinematic body gets only the kinematic
    // one.
    int flags = r->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    r->setCollisionFlags(flags);
    r->updateInertiaTensor();
    if (!fresh && a.wasKinematic && !kinematic) {
        // Released from code control: it starts from rest.
        r->setLinearVelocity(btVector3(0, 0, 0));
        r->setAngularVelocity(btVector3(0, 0, 0));
        r->setInterpolationWorldTransform(r->getWorldTransform());
    }
    a.wasKinematic = kinematic;
    r->setLinearFactor(LinearFactor(rb.constraints()));
    r->setAngularFactor(AngularFactor(rb.constraints()));
    // Must be set before addRigidBody, which would otherwise overwrite the gravity chosen by
    // ApplyBodyGravity with the world's.
    r->setFlags(r->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    ApplyBodyGravity(a);
    r->setUserPointer(&a);
    if (rb.canSleep()) {
        r->setSleepingThresholds(kRestSpeed, kRestSpin);
        r->activate(true);  // rests a while before it sleeps
    } else
        r->forceActivationState(DISABLE_DEACTIVATION);
    // Applied after the linear factor is set, so frozen axes drop their share. The stored force is
    // cleared for kinematic bodies too, so it cannot surface when they are released.
    if (!kinematic && rb.pendingForce_ != glm::vec3(0.0f)) r->applyCentralForce(ToBt(rb.pendingForce_));
    rb.pendingForce_ = glm::vec3(0.0f);
    // With group and mask 0 the pair filter rejects every partner, which is what keeps the small
    // sphere from touching anything.
    world_->addRigidBody(r, hasSolid ? physics_group::kBody : 0, hasSolid ? physics_group::kBodyMask : 0);
    a.inWorld = true;

    if (sensor->getNumChildShapes() > 0) {
        a.sensorShape = std::move(sensor);
        if (!a.sensor) a.sensor = std::make_unique<btCollisionObject>();
        btCollisionObject* s = a.sensor.get();
        s->setCollisionShape(a.sensorShape.get());
        s->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
        s->setUserPointer(&a);
        // Body and sensor share one user pointer; this tag is how DispatchEvents tells a trigger
        // contact from a solid one.
        s->setUserIndex(kSensorTag);
        s->forceActivationState(DISABLE_DEACTIVATION);
        // Uses the body's pose rather than the owner's, since a rebuilt body may be simulated
        // somewhere else than its transform says.
        s->setWorldTransform(r->getWorldTransform());
        world_->addCollisionObject(s, physics_group::kSensor, physics_group::kSensorMask);
        a.sensorInWorld = true;
    } else {
        // RemoveFromWorld has already taken the sensor out. It must go now, because its old shape
        // is destroyed when this method returns.
        a.sensor.reset();
    }
}

}  // namespace eng

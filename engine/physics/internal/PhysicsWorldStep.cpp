// PhysicsWorldImpl: the step: pushing what code moved, stepping Bullet, writing bodies back.
#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace eng {

using bullet::ToGlm;

namespace {

constexpr int kZoneTreeBlock = 8;
constexpr float kZoneMargin = 1.0f;  // room around a moving zone's leaf, in units
constexpr float kZoneLead = 8.0f;    // and ahead of it, in steps of its last move
constexpr float kZoneMaxLead = 16.0f;

}  // namespace

void PhysicsWorldImpl::Sync() {
    auto rebuildPending = [this] {
        while (!rebuild_.empty()) {
            auto list = std::move(rebuild_);
            rebuild_.clear();
            for (auto* a : list)
                if (a->needsRebuild) Rebuild(*a);
        }
    };
    rebuildPending();
    rehome_.clear();
    const bool reparented = Transform::hierarchyVersion() != hierarchySeen_;
    hierarchySeen_ = Transform::hierarchyVersion();
    // Statics whose transform reported a move, in the order of statics_ as a walk over all of them would
    // push them (the order the broadphase and the zone tree see their updates in).
    movedStatics_.clear();
    for (const Transform* t : staticMoves_.moved)
        if (auto on = staticsOn_.find(t); on != staticsOn_.end())
            for (PhysicsActor* a : on->second) movedStatics_.push_back(a->listIndex);
    staticMoves_.moved.clear();
    std::sort(movedStatics_.begin(), movedStatics_.end());
    movedStatics_.erase(std::unique(movedStatics_.begin(), movedStatics_.end()), movedStatics_.end());
    for (size_t i : movedStatics_) {
        StampWatch& w = staticStamps_[i];
        if (w.transform->changeStamp() == w.stamp) continue;
        PushStatic(*statics_[i], reparented, rehome_);
        w.stamp = statics_[i]->frameStamp;
    }
    for (auto* a : bodies_) PushBody(*a, reparented, rehome_);
    for (auto* a : controllers_)
        if (a->transform->changeStamp() != a->frameStamp) PushController(*a);
    if (!rehome_.empty()) {
        auto list = std::move(rehome_);
        rehome_.clear();
        for (auto* c : list) Home(*c);
    }
    rebuildPending();
    // Leaves inserted one by one make a poor tree: rebuild it after a batch of changes, touch it up
    // after a few. A moved leaf is put back in a good place by its update already, and zones that travel
    // with a racer move every step.
    // Bullet's default finishes blocks of up to 128 leaves bottom-up, which is cubic in the block: tens of
    // millions of instructions for a track's zones. Small blocks make as good a tree for a fraction of it.
    if (zoneEdits_ >= 16)
        zones_->optimizeTopDown(kZoneTreeBlock);
    else if (zoneEdits_ > 0)
        zones_->optimizeIncremental(4 * zoneEdits_ + zoneMoves_);
    zoneEdits_ = 0;
    zoneMoves_ = 0;
}

void PhysicsWorldImpl::CountZone(int layer, int delta) {
    if (layer < 0 || layer >= 32) {
        zonesOffLayers_ += delta;
        return;
    }
    zonesOnLayer_[layer] += delta;
    if (zonesOnLayer_[layer] > 0)
        zoneLayers_ |= 1u << layer;
    else
        zoneLayers_ &= ~(1u << layer);
}

void PhysicsWorldImpl::PushStatic(PhysicsActor& a, bool reparented, std::vector<BoxCollider*>& rehome) {
    BoxCollider* c = a.staticCollider;
    a.frameStamp = a.transform->changeStamp();
    if (reparented && c->gameObject().GetComponentInParent<RigidBody>()) {  // moved under a body
        rehome.push_back(c);
        return;
    }
    a.staticFrame = a.OwnerPose();
    if (PhysicsActor::ReadBox(a.boxes[0], a.staticFrame) || (!a.object && !a.leaf)) {
        MarkRebuild(a);
        return;
    }
    if (a.leaf) {
        const btVector3 was = a.zoneBounds.Center();
        a.PlaceZone();
        // A zone that travels (with a racer, say) keeps a leaf a little larger than its box, reaching ahead
        // of it, so that most steps leave the tree alone; queries test the box's own bounds. A jump gets
        // no lead.
        btVector3 lead = kZoneLead * (a.zoneBounds.Center() - was);
        if (lead.length2() > kZoneMaxLead * kZoneMaxLead) lead.setZero();
        btDbvtVolume fat = a.zoneBounds;
        if (zones_->update(a.leaf, fat, lead, kZoneMargin)) ++zoneMoves_, ++zoneLeaves_;
        if (a.gameObject().layer() != a.zoneLayer) {
            CountZone(a.zoneLayer, -1);
            a.zoneLayer = a.gameObject().layer();
            CountZone(a.zoneLayer, +1);
        }
        return;
    }
    a.object->setWorldTransform(a.staticFrame * a.boxes[0].local);
    if (a.inWorld) {
        WakeTouching(*a.object);
        world_->updateSingleAabb(a.object.get());
    }
}

void PhysicsWorldImpl::PushBody(PhysicsActor& a, bool reparented, std::vector<BoxCollider*>& rehome) {
    btRigidBody* r = a.rigid();
    if (!r) return;
    uint64_t stamp = a.transform->changeStamp();
    bool moved = stamp != a.frameStamp;
    bool havePose = false;
    btTransform pose;
    if (moved) {
        // Code moved the body: a teleport that keeps the velocity. Kinematic bodies keep their
        // interpolation pose so that Bullet derives their velocity from the move.
        pose = a.OwnerPose();
        havePose = true;
        r->setWorldTransform(pose);
        if (!a.body->isKinematic()) r->setInterpolationWorldTransform(pose);
        a.lastFrame = pose;
        a.frameStamp = stamp;
        a.body->Wake();
        // A body its mover places every frame is awake for the step, whose own pass over the awake bodies
        // puts its box in the broadphase before any pair is looked at: doing it here too is twice the work.
        if (a.inWorld && !a.body->held_) world_->updateSingleAabb(r);
    }
    bool boxMoved = false;
    for (auto& box : a.boxes) {
        if (box.collider->transform().changeStamp() == box.stamp) continue;
        if (reparented && box.collider->gameObject().GetComponentInParent<RigidBody>() != a.body) {
            rehome.push_back(box.collider);
            continue;
        }
        if (!havePose) pose = a.OwnerPose(), havePose = true;
        const btTransform was = box.local;
        if (PhysicsActor::ReadBox(box, pose) || box.child < 0) {
            MarkRebuild(a);
            continue;
        }
        // Moved with its body: the compound is left as it is, so Bullet keeps the body's contacts (a
        // changed compound makes it start its contact algorithms afresh).
        if (box.local == was) continue;
        btCollisionShape* shape = box.inSensor ? a.sensorShape.get() : a.shape.get();
        static_cast<btCompoundShape*>(shape)->updateChildTransform(box.child, box.local, true);
        boxMoved = true;
    }
    if (boxMoved) a.body->Wake();
    if (boxMoved && a.inWorld) world_->updateSingleAabb(r);
    if (a.sensor) {
        a.sensor->setWorldTransform(r->getWorldTransform());
        if (a.sensorInWorld && (moved || boxMoved)) world_->updateSingleAabb(a.sensor.get());
    }
}

void PhysicsWorldImpl::PushController(PhysicsActor& a) {
    a.staticFrame = a.OwnerPose();
    a.frameStamp = a.transform->changeStamp();
    if (!a.object) return;
    a.object->setWorldTransform(a.staticFrame);
    if (a.inWorld) world_->updateSingleAabb(a.object.get());
}

void PhysicsWorldImpl::Step(float dt) {
    if (!(dt > 0)) return;
    Sync();
    HoldPlaced();
    world_->stepSimulation(dt, 0, dt);
    ReleaseHeld();
    WriteBack();
    DispatchEvents();
}

void PhysicsWorldImpl::HoldPlaced() {
    for (auto* a : bodies_) {
        const bool placed = a->body->held_;
        a->held = false;
        btRigidBody* r = a->rigid();
        // A force code gave it this frame is for a body set free: it is simulated.
        if (!placed || !r || !a->inWorld || a->body->isKinematic() || !r->getTotalForce().isZero() ||
            !r->getTotalTorque().isZero())
            continue;
        a->held = true;
        const bool given = a->body->velocitySet_;
        a->heldVelocity = given ? r->getLinearVelocity() : btVector3(0, 0, 0);
        a->heldSpin = given ? r->getAngularVelocity() : btVector3(0, 0, 0);
        r->setCollisionFlags(r->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    }
}

void PhysicsWorldImpl::EndFixedSteps() {
    for (auto* a : bodies_) a->body->held_ = a->body->velocitySet_ = false;
}

void PhysicsWorldImpl::ReleaseHeld() {
    for (auto* a : bodies_) {
        if (!a->held) continue;  // stays set until the next step: its events are found by HeldContacts
        btRigidBody* r = a->rigid();
        r->setCollisionFlags(r->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        r->setLinearVelocity(a->heldVelocity);
        r->setAngularVelocity(a->heldSpin);
        r->setInterpolationWorldTransform(r->getWorldTransform());
    }
}

void PhysicsWorldImpl::WriteBack() {
    for (auto* a : bodies_) {
        btRigidBody* r = a->rigid();
        if (!r || a->body->isKinematic()) continue;
        const btTransform& t = r->getWorldTransform();
        bool moved = t.getOrigin() != a->lastFrame.getOrigin();
        bool turned = !(t.getBasis() == a->lastFrame.getBasis());
        if (a->sensor) a->sensor->setWorldTransform(t);
        if (!moved && !turned) continue;
        Transform& tr = a->owner->transform();
        if (moved) tr.setPosition(ToGlm(t.getOrigin()));
        if (turned) tr.setRotation(ToGlm(t.getRotation()));
        // Our own write is not a move by code: remember the stamps it produced.
        a->lastFrame = t;
        a->frameStamp = tr.changeStamp();
        for (auto& box : a->boxes) box.stamp = box.collider->transform().changeStamp();
    }
}

}  // namespace eng

/*
 * Holds a body's settings and passes changes on to its Bullet body while there is one. OnEnable
 * adds the component to the physics world; OnDisable and the destructor take it out. Mass and
 * kinematic changes go through the world, while sleep, constraints and velocities are written
 * straight to Bullet's body. Without that body, velocities and forces gather in velocity_,
 * angularVelocity_ and pendingForce_; with it, Bullet holds the current values and the velocity
 * fields may be out of date.
 */
#include "engine/physics/RigidBody.h"

#include <cmath>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsActor.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace eng {

using bullet::ToBt;
using bullet::ToGlm;

namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Zeroes each component whose flag is set in c: FreezePositionY turns (3, 4, 5) into (3, 0, 5).
glm::vec3 Mask(const glm::vec3& v, RigidbodyConstraints c, RigidbodyConstraints fx, RigidbodyConstraints fy,
               RigidbodyConstraints fz) {
    return {HasAll(c, fx) ? 0.0f : v.x, HasAll(c, fy) ? 0.0f : v.y, HasAll(c, fz) ? 0.0f : v.z};
}

glm::vec3 MaskLinear(const glm::vec3& v, RigidbodyConstraints c) {
    return Mask(v, c, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                RigidbodyConstraints::FreezePositionZ);
}

glm::vec3 MaskAngular(const glm::vec3& v, RigidbodyConstraints c) {
    return Mask(v, c, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                RigidbodyConstraints::FreezeRotationZ);
}

}  // namespace

RigidBody::RigidBody(float mass) : mass_(1.0f) {
    // NaN fails the first test and infinity the second, so both fall back to 1 and later divisions
    // by mass_ stay valid.
    if (mass > 0 && std::isfinite(mass))
        mass_ = mass;
    else
        Log::Error("RigidBody: mass must be above 0, got " + std::to_string(mass) + "; using 1");
}

RigidBody::~RigidBody() {
    // world_ is null for a body that was never enabled.
    if (world_) world_->Remove(*this);
}

void RigidBody::setMass(float mass) {
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::Error("RigidBody on " + gameObject().name() + ": mass must be above 0, got " +
                   std::to_string(mass));
        return;
    }
    if (mass == mass_) return;
    mass_ = mass;
    if (world_) world_->Changed(*this);
}

void RigidBody::setIsKinematic(bool kinematic) {
    // An unchanged value must stop here, since a changed flag makes the world rebuild the body
    // with fresh contact pairs.
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (world_) world_->Changed(*this);
}

void RigidBody::setUseGravity(bool use) {
    useGravity_ = use;
    if (world_ && actor_) world_->ApplyBodyGravity(*actor_);
}

void RigidBody::setCanSleep(bool canSleep) {
    if (canSleep == canSleep_) return;
    canSleep_ = canSleep;
    if (btRigidBody* r = actor_ ? actor_->rigid() : nullptr) {
        // forceActivationState is needed because Bullet's plain setActivationState leaves a body
        // in DISABLE_DEACTIVATION as it is, so sleeping could not be turned back on.
        r->forceActivationState(canSleep_ ? ACTIVE_TAG : DISABLE_DEACTIVATION);
        // Rest time counts from now, so the body cannot fall asleep on time gathered earlier.
        r->setDeactivationTime(0);
    }
}

void RigidBody::Wake() {
    // A body that may not sleep stays in DISABLE_DEACTIVATION, so there is nothing to wake.
    if (!canSleep_) return;
    if (btRigidBody* r = actor_ ? actor_->rigid() : nullptr) r->activate(true);
}

void RigidBody::setConstraints(RigidbodyConstraints constraints) {
    // Drops bits outside the six axis flags.
    constraints_ = constraints & RigidbodyConstraints::FreezeAll;
    velocity_ = MaskLinear(velocity_, constraints_);
    angularVelocity_ = MaskAngular(angularVelocity_, constraints_);
    btRigidBody* r = actor_ ? actor_->rigid() : nullptr;
    if (!r) return;
    Wake();
    // Masking a vector of ones gives Bullet's per-axis factor: FreezePositionY yields (1, 0, 1),
    // so forces and contacts add nothing along y.
    r->setLinearFactor(ToBt(MaskLinear(glm::vec3(1.0f), constraints_)));
    r->setAngularFactor(ToBt(MaskAngular(glm::vec3(1.0f), constraints_)));
    if (!isKinematic_) {
        // The factors limit only what is added later; speed already present on a newly frozen axis
        // has to be cleared here. A kinematic body is skipped, as its velocity reports its last
        // move.
        r->setLinearVelocity(ToBt(MaskLinear(ToGlm(r->getLinearVelocity()), constraints_)));
        r->setAngularVelocity(ToBt(MaskAngular(ToGlm(r->getAngularVelocity()), constraints_)));
    }
}

glm::vec3 RigidBody::velocity() const {
    btRigidBody* r = actor_ ? actor_->rigid() : nullptr;
    return r ? ToGlm(r->getLinearVelocity()) : velocity_;
}

void RigidBody::setVelocity(const glm::vec3& v) {
    if (!Finite(v)) {
        Log::Error("RigidBody on " + gameObject().name() + ": velocity must be finite");
        return;
    }
    if (isKinematic_) return;  // a kinematic body moves only with its transform
    glm::vec3 masked = MaskLinear(v, constraints_);
    Wake();
    // Marks the velocity as given by code, which lets a body held by HoldInPlace keep it instead
    // of being put at rest.
    velocitySet_ = true;
    if (btRigidBody* r = actor_ ? actor_->rigid() : nullptr)
        r->setLinearVelocity(ToBt(masked));
    else
        velocity_ = masked;
}

glm::vec3 RigidBody::angularVelocity() const {
    btRigidBody* r = actor_ ? actor_->rigid() : nullptr;
    return r ? ToGlm(r->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::setAngularVelocity(const glm::vec3& w) {
    if (!Finite(w)) {
        Log::Error("RigidBody on " + gameObject().name() + ": angular velocity must be finite");
        return;
    }
    if (isKinematic_) return;
    glm::vec3 masked = MaskAngular(w, constraints_);
    Wake();
    velocitySet_ = true;
    if (btRigidBody* r = actor_ ? actor_->rigid() : nullptr)
        r->setAngularVelocity(ToBt(masked));
    else
        angularVelocity_ = masked;
}

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!Finite(force)) {
        Log::Error("RigidBody on " + gameObject().name() + ": force must be finite");
        return;
    }
    if (isKinematic_) return;
    btRigidBody* r = actor_ ? actor_->rigid() : nullptr;
    Wake();
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration: {
            // Bullet divides a force by the mass, so an acceleration is multiplied by it first: 3
            // on a body of mass 2 becomes a force of 6 and still gives 3.
            glm::vec3 f = mode == ForceMode::Force ? force : force * mass_;
            if (r)
                r->applyCentralForce(ToBt(f));  // Bullet masks it by the linear factor
            else
                pendingForce_ += f;
            break;
        }
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: {
            // Written straight into the velocity, which bypasses Bullet's linear factor, so frozen
            // axes are masked here. An impulse of 10 on mass 2 adds 5; VelocityChange adds its
            // vector as given.
            glm::vec3 dv = MaskLinear(mode == ForceMode::Impulse ? force / mass_ : force, constraints_);
            if (r)
                r->setLinearVelocity(r->getLinearVelocity() + ToBt(dv));
            else
                velocity_ += dv;
            break;
        }
    }
}

void RigidBody::OnEnable() { engine().physics().impl().Add(*this); }

void RigidBody::OnDisable() {
    if (world_) world_->Remove(*this);
}

}  // namespace eng

#pragma once
// RigidBody: a body simulated by the PhysicsWorld, shaped by the BoxColliders on its object and its
// descendants. Kinematic bodies follow their transform. Owned by its GameObject.
#include <glm/glm.hpp>

#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/Component.h"

namespace eng {

class PhysicsActor;
class PhysicsWorldImpl;

class RigidBody : public Component {
public:
    explicit RigidBody(float mass = 1.0f);
    ~RigidBody() override;

    // Kilograms, above 0; other values are refused with an error.
    float mass() const { return mass_; }
    void setMass(float mass);
    // A kinematic body is moved only by code (its transform), ignores forces and gravity, and still
    // pushes dynamic bodies and reports trigger contacts. Settable at any time.
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    // Frozen world axes: the body neither moves along frozen position axes nor turns about frozen
    // rotation axes (forces, gravity and contacts included). Replaces the previous set.
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints constraints);
    // A body that may sleep stops being simulated once it has rested a while (debris on the ground), until
    // a moving body touches it or code moves or pushes it. Off by default: every other body stays awake.
    bool canSleep() const { return canSleep_; }
    void setCanSleep(bool canSleep);

    // Units per second in world space; frozen axes stay 0. A kinematic body reports the speed of its
    // last move by code and ignores setVelocity.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    // Radians per second about world axes.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);
    // Pushes the body's centre (its object's origin). Ignored by kinematic bodies.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // A mover that places the body every frame (a path follower) says so each time: through the physics
    // steps of the next frame, a dynamic body is held where code put it, like a kinematic one. It is at
    // rest there (as on the ground that carries it), unless code gave it a velocity since the last frame's
    // steps, which it keeps; it is not pulled by gravity nor pushed by static colliders, yet it hears them
    // touching it (collision enters); other bodies and trigger zones work as ever. A frame later, not
    // placed again, it is simulated as before. A force given to it sets it free at once.
    void HoldInPlace() { held_ = true; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorldImpl;
    friend class PhysicsActor;
    // Wakes the body if it sleeps, so that a change made by code takes effect.
    void Wake();

    float mass_;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool canSleep_ = false;
    bool held_ = false;         // placed by a mover since the last frame's steps
    bool velocitySet_ = false;  // a velocity given by code since then
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    // Kept while the body is out of the world (not yet enabled, or hidden), applied when it enters.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    glm::vec3 pendingForce_{0.0f};
    PhysicsWorldImpl* world_ = nullptr;
    PhysicsActor* actor_ = nullptr;
};

}  // namespace eng

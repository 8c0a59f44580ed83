#pragma once
// PhysicsWorld: the Bullet world behind RigidBody, BoxCollider and CharacterController. It steps the bodies,
// sends trigger and collision events and answers sphere and ray queries. Owned by Engine; the colliders
// it returns belong to their GameObjects.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/physics/RaycastHit.h"

namespace eng {

class BoxCollider;
class PhysicsWorldImpl;

class PhysicsWorld {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    explicit PhysicsWorld(const glm::vec3& gravity = glm::vec3(0.0f, -9.81f, 0.0f));
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Units per second squared, applied to every dynamic body that uses gravity.
    void setGravity(const glm::vec3& gravity);
    const glm::vec3& gravity() const;

    // One fixed step of dt seconds: pushes transforms that code moved into the world, steps it once,
    // writes dynamic bodies back to their transforms, then sends trigger exits, then trigger enters and
    // collision enters, each sorted by the InstanceIds of the two sides. Static trigger zones are tested
    // against the poses after the step; contacts between solids are Bullet's for the step.
    // A body's events go to the active, enabled components of its object and active descendants, a
    // static collider's to its own object's; `other` is the body's object or the static collider's.
    // Hiding or destroying either side forgets the pair without an exit; showing it again re-enters.
    void Step(float dt);
    // After a frame's fixed steps: bodies held by a mover (RigidBody::HoldInPlace) are free again unless
    // it holds them again before the next frame's steps.
    void EndFixedSteps();

    // Colliders of active objects (triggers included) whose box touches the sphere and whose object's
    // layer is in layerMask (bit n = layer n), sorted by InstanceId.
    std::vector<BoxCollider*> OverlapSphere(const glm::vec3& center, float radius,
                                            uint32_t layerMask = kAllLayers);
    // The nearest box along the ray within maxDistance, on a layer in layerMask. Boxes containing the
    // origin are not hit; triggers only when hitTriggers. Returns false when nothing is hit.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 RaycastHit* hit = nullptr, uint32_t layerMask = kAllLayers, bool hitTriggers = false);

    // Layer matrix (layers 0 to 31): ignored layer pairs make no contacts and no events. Affects pairs
    // that meet after the call; set it before the scene is built. A trigger zone's layer counts as it was
    // when the zone was added or last moved.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // What is in the world now (for diagnostics and tests).
    size_t staticColliderCount() const;
    size_t bodyCount() const;

private:
    // The components register with the world's inside.
    friend class BoxCollider;
    friend class RigidBody;
    friend class CharacterController;
    PhysicsWorldImpl& impl() { return *impl_; }

    std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace eng

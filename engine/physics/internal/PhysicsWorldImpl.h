#pragma once
// PhysicsWorldImpl: the state and the Bullet world behind PhysicsWorld, and the side the components
// (BoxCollider, RigidBody, CharacterController) register with. Internal to the physics module; owned by
// its PhysicsWorld. Its work is split by what it does: registration (PhysicsWorldRegistry.cpp), building
// the Bullet objects (PhysicsWorldBuild.cpp), the step (PhysicsWorldStep.cpp), trigger and collision
// events (PhysicsWorldEvents.cpp) and queries (PhysicsWorldQueries.cpp).
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/physics/internal/PhysicsActor.h"
#include "engine/scene/internal/TransformWatcher.h"

namespace eng {

class BoxCollider;
class CharacterController;
class RigidBody;
class Transform;

// Layer matrix lookup: layers outside 0..31 meet every layer.
inline bool LayerPairCollides(const uint32_t* matrix, int a, int b) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return (matrix[a] >> b) & 1u;
}

class PhysicsWorldImpl {
public:
    explicit PhysicsWorldImpl(const glm::vec3& gravity);
    ~PhysicsWorldImpl();
    PhysicsWorldImpl(const PhysicsWorldImpl&) = delete;
    PhysicsWorldImpl& operator=(const PhysicsWorldImpl&) = delete;

    // What PhysicsWorld offers, as it documents it.
    void setGravity(const glm::vec3& gravity);
    void Step(float dt);
    void EndFixedSteps();
    std::vector<BoxCollider*> OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask);
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit* hit,
                 uint32_t layerMask, bool hitTriggers);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool LayersCollide(int a, int b) const { return LayerPairCollides(layerCollides_, a, b); }

    // Registration by the components (enabled on an active object).
    void Add(BoxCollider& collider);
    void Remove(BoxCollider& collider);
    void Changed(BoxCollider& collider);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    void Changed(RigidBody& body);
    void Add(CharacterController& controller);
    void Remove(CharacterController& controller);
    void Changed(CharacterController& controller);

    void ApplyBodyGravity(PhysicsActor& actor);
    // Applies pending rebuilds and pushes transforms that code moved; run before every step and query.
    void Sync();
    void PushController(PhysicsActor& actor);
    // True when a character controller's sweep must stop at this object.
    bool BlocksController(const btCollisionObject& object, const btCollisionObject& self,
                          int selfLayer) const;
    btDiscreteDynamicsWorld& bulletWorld() { return *world_; }

    const glm::vec3& gravity() const { return gravity_; }
    size_t staticColliderCount() const { return statics_.size(); }
    size_t bodyCount() const { return bodies_.size(); }

private:
    enum class PairType : uint8_t { Trigger, Collision };
    struct ContactPair {
        uint64_t a, b;  // actor ids, a < b
        PairType type;
        uint64_t serialA, serialB;
        bool silentExit;  // the pair was cut by a collider leaving its body: forget it without an exit
    };
    enum class EventKind : uint8_t { TriggerEnter, TriggerExit, CollisionEnter };
    // Appends the zones whose bounds meet the volume (a moving zone's leaf may be larger than its bounds).
    void CollectZones(const btDbvtVolume& volume, std::vector<PhysicsActor*>& out) const;
    // The zones a body's boxes (bounded by `volume`) may touch now, from its cached candidates.
    const std::vector<PhysicsActor*>& ZonesNear(PhysicsActor& body, const btDbvtVolume& volume);

    PhysicsActor& Insert(std::unique_ptr<PhysicsActor> actor);
    void DestroyActor(PhysicsActor& actor);
    PhysicsActor* FindActor(uint64_t id, uint64_t serial) const;
    void Home(BoxCollider& collider);
    void Detach(BoxCollider& collider);
    void MarkRebuild(PhysicsActor& actor);
    void Rebuild(PhysicsActor& actor);
    void RemoveFromWorld(PhysicsActor& actor);
    // Wakes the sleeping bodies that rest on an object that code moves or takes out of the world: Bullet
    // wakes a body only for what touches it while it moves.
    void WakeTouching(const btCollisionObject& object);

    // `reparented`: some transform changed parent since the last push, so a moved collider may belong
    // to another body now.
    void PushStatic(PhysicsActor& actor, bool reparented, std::vector<BoxCollider*>& rehome);
    void PushBody(PhysicsActor& actor, bool reparented, std::vector<BoxCollider*>& rehome);
    void WriteBack();
    // Bodies a mover placed for this step: kinematic in Bullet's eyes until the step ends.
    void HoldPlaced();
    void ReleaseHeld();
    // Adds a trigger pair for every body or controller touching a static trigger zone.
    void FindZonePairs(std::vector<ContactPair>& out);
    // Adds a collision pair for every held body touching a solid static (Bullet ran no contacts for them).
    void HeldContacts(std::vector<ContactPair>& out);
    void DispatchEvents();
    void Deliver(EventKind kind, const ContactPair& pair);
    void CountZone(int layer, int delta);

    // Static colliders whose box AABB meets [min, max], plus every body.
    void Candidates(const glm::vec3& min, const glm::vec3& max, std::vector<PhysicsActor*>& out);

    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxPairs_;  // outlives the dispatcher that uses it
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDbvt> zones_;  // static trigger zones, outside the Bullet world
    int zoneEdits_ = 0;              // zone leaves added or removed since the tree was tidied
    int zoneMoves_ = 0;              // zone leaves moved since then
    uint64_t zoneLeaves_ = 1;        // changes whenever a zone leaf is added, removed or moved
    // How many zones are on each layer (as they were when added or last moved), and the layers that have
    // some; zones on a layer outside 0..31 meet every layer.
    int zonesOnLayer_[32] = {};
    int zonesOffLayers_ = 0;
    uint32_t zoneLayers_ = 0;

    glm::vec3 gravity_;
    uint32_t layerCollides_[32];

    std::unordered_map<uint64_t, std::unique_ptr<PhysicsActor>> actors_;
    std::vector<PhysicsActor*> statics_;
    // Per static, in the order of statics_: its transform and the stamp last pushed.
    struct StampWatch {
        const Transform* transform;
        uint64_t stamp;
    };
    std::vector<StampWatch> staticStamps_;
    // The statics on each transform, whose moves the transform reports: a step looks at the statics that
    // moved, not at every one, so its cost does not grow with the length of the track.
    struct StaticMoves : TransformWatcher {
        void TransformMoved(const Transform& t) override { moved.push_back(&t); }
        std::vector<const Transform*> moved;  // since the last push; may repeat, may name a gone transform
    };
    StaticMoves staticMoves_;
    std::unordered_map<const Transform*, std::vector<PhysicsActor*>> staticsOn_;
    std::vector<size_t> movedStatics_;  // scratch: indices into statics_
    std::vector<PhysicsActor*> bodies_;
    std::vector<PhysicsActor*> controllers_;
    std::vector<PhysicsActor*> rebuild_;
    std::vector<ContactPair> pairs_;  // touching now, sorted by (a, b, type)
    // Scratch lists reused by every step.
    std::vector<ContactPair> scratch_, exits_, enters_;
    std::vector<BoxCollider*> rehome_;
    std::vector<PhysicsActor*> zoneHits_;
    std::vector<btTransform> worldBoxes_;
    uint64_t nextSerial_ = 1;
    uint64_t hierarchySeen_ = 0;  // Transform::hierarchyVersion at the last push
};

}  // namespace eng

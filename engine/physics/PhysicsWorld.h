#pragma once
// PhysicsWorld: the Bullet world behind RigidBody, BoxCollider and CharacterController. It steps the bodies,
// sends trigger and collision events and answers sphere and ray queries. Owned by Engine; the colliders
// it returns belong to their GameObjects.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/scene/TransformWatcher.h"

class btBroadphaseInterface;
struct btCollisionAlgorithmCreateFunc;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btTransform;
class btSequentialImpulseConstraintSolver;
struct btDbvt;
struct btOverlapFilterCallback;

namespace eng {

class BoxCollider;
class CharacterController;
class Component;
class PhysicsActor;
class RigidBody;
class Transform;

class PhysicsWorld {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    explicit PhysicsWorld(const glm::vec3& gravity = glm::vec3(0.0f, -9.81f, 0.0f));
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Units per second squared, applied to every dynamic body that uses gravity.
    void setGravity(const glm::vec3& gravity);
    const glm::vec3& gravity() const { return gravity_; }

    // One fixed step of dt seconds: pushes transforms that code moved into the world, steps it once,
    // writes dynamic bodies back to their transforms, then sends trigger exits, then trigger enters and
    // collision enters, each sorted by the InstanceIds of the two sides. Static trigger zones are tested
    // against the poses after the step; contacts between solids are Bullet's for the step.
    // A body's events go to the active, enabled components of its object and active descendants, a
    // static collider's to its own object's; `other` is the body's object or the static collider's.
    // Hiding or destroying either side forgets the pair without an exit; showing it again re-enters.
    void Step(float dt);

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
    size_t staticColliderCount() const { return statics_.size(); }
    size_t bodyCount() const { return bodies_.size(); }

private:
    friend class BoxCollider;
    friend class RigidBody;
    friend class CharacterController;

    enum class PairType : uint8_t { Trigger, Collision };
    struct ContactPair {
        uint64_t a, b;  // actor ids, a < b
        PairType type;
        uint64_t serialA, serialB;
        bool silentExit;  // the pair was cut by a collider leaving its body: forget it without an exit
    };
    enum class EventKind : uint8_t { TriggerEnter, TriggerExit, CollisionEnter };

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

    PhysicsActor& Insert(std::unique_ptr<PhysicsActor> actor);
    void DestroyActor(PhysicsActor& actor);
    PhysicsActor* FindActor(uint64_t id, uint64_t serial) const;
    void Home(BoxCollider& collider);
    void Detach(BoxCollider& collider);
    void MarkRebuild(PhysicsActor& actor);
    void Rebuild(PhysicsActor& actor);
    void RemoveFromWorld(PhysicsActor& actor);
    void ApplyBodyGravity(PhysicsActor& actor);

    // Applies pending rebuilds and pushes transforms that code moved; run before every step and query.
    void Sync();
    // `reparented`: some transform changed parent since the last push, so a moved collider may belong
    // to another body now.
    void PushStatic(PhysicsActor& actor, bool reparented, std::vector<BoxCollider*>& rehome);
    void PushBody(PhysicsActor& actor, bool reparented, std::vector<BoxCollider*>& rehome);
    void PushController(PhysicsActor& actor);
    void WriteBack();
    // Adds a trigger pair for every body or controller touching a static trigger zone.
    void FindZonePairs(std::vector<ContactPair>& out);
    void DispatchEvents();
    void Deliver(EventKind kind, const ContactPair& pair);

    // Static colliders whose box AABB meets [min, max], plus every body.
    void Candidates(const glm::vec3& min, const glm::vec3& max, std::vector<PhysicsActor*>& out);
    bool LayersCollide(int a, int b) const;
    // True when a character controller's sweep must stop at this object.
    bool BlocksController(const btCollisionObject& object, const btCollisionObject& self,
                          int selfLayer) const;
    btDiscreteDynamicsWorld& bulletWorld() { return *world_; }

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
    // How many zones are on each layer (as they were when added or last moved), and the layers that have
    // some; zones on a layer outside 0..31 meet every layer.
    int zonesOnLayer_[32] = {};
    int zonesOffLayers_ = 0;
    uint32_t zoneLayers_ = 0;
    void CountZone(int layer, int delta);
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

#pragma once
// PhysicsActor: the Bullet objects behind one static BoxCollider, one RigidBody (with its boxes) or one
// CharacterController. Internal to the physics module; owned by PhysicsWorld, which adds and removes the
// Bullet objects to and from its world.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class BoxCollider;
class CharacterController;
class Component;
class GameObject;
class RigidBody;
class Transform;

// Broadphase filter groups. Bodies pair with everything in the Bullet world; solid statics with bodies
// only; controllers only with body triggers (they block through sweeps, not contacts). Static trigger
// zones are not in the Bullet world: the PhysicsWorld keeps them in a tree of its own and tests them
// against bodies and controllers itself, so that hundreds of zones cost nothing per step.
namespace physics_group {
constexpr int kBody = 1 << 0;    // solid boxes of a rigid body
constexpr int kSensor = 1 << 1;  // trigger boxes of a rigid body, moved with it
constexpr int kStaticSolid = 1 << 2;
constexpr int kController = 1 << 4;
constexpr int kBodyMask = kBody | kSensor | kStaticSolid;
constexpr int kSensorMask = kBody | kSensor | kStaticSolid | kController;
constexpr int kStaticSolidMask = kBody | kSensor;
constexpr int kControllerMask = kSensor;
}  // namespace physics_group

constexpr int kSensorTag = 1;  // user index of a body's sensor object

// One BoxCollider inside an actor, placed relative to the actor's frame.
struct PhysicsBox {
    BoxCollider* collider = nullptr;
    btTransform local = btTransform::getIdentity();
    btVector3 halfExtents{0, 0, 0};
    uint64_t stamp = 0;  // the collider transform's changeStamp when `local` was computed
    std::unique_ptr<btBoxShape> shape;
    int child = -1;         // index in the actor's solid compound, or in its sensor compound
    bool inSensor = false;  // built as a trigger box
};

class PhysicsActor {
public:
    enum class Kind { Static, Body, Controller };

    PhysicsActor(Kind kind, Component& owner, uint64_t serial);
    ~PhysicsActor();
    PhysicsActor(const PhysicsActor&) = delete;
    PhysicsActor& operator=(const PhysicsActor&) = delete;

    // The object that hears this actor's events and is reported to the other side.
    GameObject& gameObject() const;
    btRigidBody* rigid() const {
        return kind == Kind::Body ? static_cast<btRigidBody*>(object.get()) : nullptr;
    }
    bool IsDynamicBody() const;
    // World frame of the actor: the body's simulated pose, or the owner object's pose.
    btTransform Frame() const;
    // World pose of a box (frame * local).
    btTransform BoxWorld(const PhysicsBox& box) const { return Frame() * box.local; }

    // Reads a box's placement from its collider relative to `frame`; returns true if its extents changed.
    static bool ReadBox(PhysicsBox& box, const btTransform& frame);
    // Pose of the owner object (position and rotation, no scale); a controller's capsule centre, upright.
    btTransform OwnerPose() const;
    // Static trigger zones: computes zoneBox and zoneBounds from staticFrame and the box.
    void PlaceZone();
    // The actor behind a Bullet object, if any.
    static PhysicsActor* Of(const btCollisionObject* o) {
        return o ? static_cast<PhysicsActor*>(o->getUserPointer()) : nullptr;
    }

    Kind kind;
    Component* owner;
    BoxCollider* staticCollider = nullptr;
    RigidBody* body = nullptr;
    CharacterController* controller = nullptr;
    uint64_t id;           // the owner's InstanceId: the order of events and queries
    uint64_t serial;       // distinguishes a re-registration of the same component
    size_t listIndex = 0;  // position in the world's list of this kind

    const Transform* transform;     // the owner object's transform
    std::vector<PhysicsBox> boxes;  // sorted by collider InstanceId; statics hold exactly one
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionShape> sensorShape;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies
    std::unique_ptr<btCollisionObject> sensor;  // bodies with trigger boxes
    btDbvtNode* leaf = nullptr;                 // static trigger zones: their node in the world's zone tree
    int zoneLayer = 0;                          // the layer the zone is counted under while it has a leaf
    btTransform zoneBox = btTransform::getIdentity();  // static trigger zones: the box's world pose
    btDbvtVolume zoneBounds{};  // and its world AABB; the zone's leaf may be larger (zones that move)
    bool inWorld = false;
    bool sensorInWorld = false;
    bool needsRebuild = false;
    bool wasKinematic = false;
    // Bodies: held where code placed them for the last step (RigidBody::HoldInPlace), with the
    // velocities they leave it with.
    bool held = false;
    btVector3 heldVelocity{0, 0, 0};
    btVector3 heldSpin{0, 0, 0};
    // Bodies: the zones whose leaves met zoneReach when the zone tree's leaves were as zoneTreeSeen says.
    // While they stay so and the body stays within the reach, no other zone can touch it.
    std::vector<PhysicsActor*> zoneCandidates;
    btDbvtVolume zoneReach{};
    uint64_t zoneTreeSeen = 0;
    btTransform staticFrame = btTransform::getIdentity();  // statics and controllers: the owner pose
    btTransform lastFrame = btTransform::getIdentity();    // bodies: pose pushed or written back last
    uint64_t frameStamp = 0;  // the owner transform's changeStamp when last pushed or written back
};

}  // namespace eng

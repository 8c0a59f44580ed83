#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxGeometry.h"
#include "engine/physics/BoxPairAlgorithm.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"

namespace eng {

using bullet::ToBt;
using bullet::ToGlm;
using Kind = PhysicsActor::Kind;

namespace {

constexpr int kSensorTag = 1;  // user index of a body's sensor object
constexpr float kFriction = 0.6f;
constexpr int kPoolSize = 256;
constexpr int kZoneTreeBlock = 8;

PhysicsActor* ActorOf(const btCollisionObject* o) {
    return o ? static_cast<PhysicsActor*>(o->getUserPointer()) : nullptr;
}

uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

bool LayerPairCollides(const uint32_t* matrix, int a, int b) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return (matrix[a] >> b) & 1u;
}

// Pairs objects whose filter groups match, never an actor with itself (a body and its sensor), and only
// on layers the matrix lets meet.
struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(const uint32_t* m) : matrix(m) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = ActorOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        auto* b = ActorOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b || a == b) return false;
        return LayerPairCollides(matrix, a->gameObject().layer(), b->gameObject().layer());
    }
    const uint32_t* matrix;
};

// Bullet keeps a box's margin inside its extents; thin boxes get a thinner margin.
std::unique_ptr<btBoxShape> NewBox(const btVector3& half) {
    auto shape = std::make_unique<btBoxShape>(half);
    shape->setMargin(std::min<btScalar>(0.04f, 0.25f * half[half.minAxis()]));
    return shape;
}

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

btDbvtVolume ZoneVolume(const PhysicsActor& zone) {
    btVector3 min, max;
    geometry::BoxAabb(zone.staticFrame * zone.boxes[0].local, zone.boxes[0].halfExtents, min, max);
    return btDbvtVolume::FromMM(min, max);
}

struct ZoneCollector : btDbvt::ICollide {
    explicit ZoneCollector(std::vector<PhysicsActor*>& o) : out(o) {}
    void Process(const btDbvtNode* leaf) override { out.push_back(static_cast<PhysicsActor*>(leaf->data)); }
    std::vector<PhysicsActor*>& out;
};

// Every active, enabled component that hears this actor's events: the collider's own object for a
// static collider; the object and its active descendants (not those under another body) otherwise.
void CollectReceivers(GameObject& go, bool root, std::vector<Handle<Component>>& out) {
    if (!root && go.GetComponent<RigidBody>()) return;
    for (auto& c : go.components()) out.emplace_back(c.get());
    for (auto* child : go.transform().children())
        if (child->gameObject().activeSelf()) CollectReceivers(child->gameObject(), false, out);
}

}  // namespace

PhysicsWorld::PhysicsWorld(const glm::vec3& gravity) : gravity_(gravity) {
    std::fill(std::begin(layerCollides_), std::end(layerCollides_), 0xffffffffu);
    // Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms (several megabytes, all
    // written at start-up); a race keeps a few dozen alive, and Bullet takes more from the heap past a pool.
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(info);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    boxPairs_ = std::make_unique<BoxPairAlgorithm::CreateFunc>();
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, boxPairs_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->setGravity(ToBt(gravity_));
    // Solid statics sleep and are refreshed by hand when code moves them; trigger zones live in zones_.
    // Either way a step costs next to nothing per static collider.
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<PairFilter>(layerCollides_);
    zones_ = std::make_unique<btDbvt>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Scenes are gone by now; detach anything left so its component no longer points here.
    for (auto& [id, a] : actors_) {
        RemoveFromWorld(*a);
        for (auto& box : a->boxes) {
            box.collider->home_ = nullptr;
            box.collider->world_ = nullptr;
        }
        if (a->body) a->body->actor_ = nullptr, a->body->world_ = nullptr;
        if (a->controller) a->controller->actor_ = nullptr, a->controller->world_ = nullptr;
    }
    for (auto& [transform, statics] : staticsOn_) transform->SetWatcher(nullptr);
    staticsOn_.clear();
    actors_.clear();
    zones_.reset();
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    config_.reset();
}

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        Log::Error("PhysicsWorld.setGravity: gravity must be finite");
        return;
    }
    gravity_ = gravity;
    world_->setGravity(ToBt(gravity_));
    for (auto* a : bodies_) ApplyBodyGravity(*a);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Error("PhysicsWorld.IgnoreLayerCollision: layers must be 0 to 31, got " + std::to_string(a) +
                   " and " + std::to_string(b));
        return;
    }
    if (ignore) {
        layerCollides_[a] &= ~(1u << b);
        layerCollides_[b] &= ~(1u << a);
    } else {
        layerCollides_[a] |= 1u << b;
        layerCollides_[b] |= 1u << a;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !LayersCollide(a, b); }

bool PhysicsWorld::LayersCollide(int a, int b) const { return LayerPairCollides(layerCollides_, a, b); }

// ---- registration ----

PhysicsActor& PhysicsWorld::Insert(std::unique_ptr<PhysicsActor> actor) {
    PhysicsActor& a = *actor;
    auto& list = a.kind == Kind::Static ? statics_ : a.kind == Kind::Body ? bodies_ : controllers_;
    a.listIndex = list.size();
    list.push_back(&a);
    if (a.kind == Kind::Static) {
        staticStamps_.push_back({a.transform, 0});
        staticsOn_[a.transform].push_back(&a);
        a.transform->SetWatcher(&staticMoves_);
    }
    actors_[a.id] = std::move(actor);
    MarkRebuild(a);
    return a;
}

void PhysicsWorld::DestroyActor(PhysicsActor& a) {
    RemoveFromWorld(a);
    auto& list = a.kind == Kind::Static ? statics_ : a.kind == Kind::Body ? bodies_ : controllers_;
    list[a.listIndex] = list.back();
    list[a.listIndex]->listIndex = a.listIndex;
    list.pop_back();
    if (a.kind == Kind::Static) {
        staticStamps_[a.listIndex] = staticStamps_.back();
        staticStamps_.pop_back();
        auto on = staticsOn_.find(a.transform);
        std::erase(on->second, &a);
        if (on->second.empty()) {
            staticsOn_.erase(on);
            a.transform->SetWatcher(nullptr);
        }
    }
    rebuild_.erase(std::remove(rebuild_.begin(), rebuild_.end(), &a), rebuild_.end());
    // Hidden or destroyed: the pairs are forgotten without an exit, so showing it again gives a fresh enter.
    uint64_t id = a.id;
    pairs_.erase(
        std::remove_if(pairs_.begin(), pairs_.end(), [id](auto& p) { return p.a == id || p.b == id; }),
        pairs_.end());
    actors_.erase(id);
}

PhysicsActor* PhysicsWorld::FindActor(uint64_t id, uint64_t serial) const {
    auto it = actors_.find(id);
    return it != actors_.end() && it->second->serial == serial ? it->second.get() : nullptr;
}

void PhysicsWorld::MarkRebuild(PhysicsActor& a) {
    if (a.needsRebuild) return;
    a.needsRebuild = true;
    rebuild_.push_back(&a);
}

void PhysicsWorld::Add(BoxCollider& c) {
    c.world_ = this;
    Home(c);
}

void PhysicsWorld::Remove(BoxCollider& c) {
    Detach(c);
    c.world_ = nullptr;
}

void PhysicsWorld::Changed(BoxCollider& c) {
    if (c.home_) MarkRebuild(*c.home_);
}

// Puts the collider where it belongs now: into the nearest body upwards, or its own static actor. A
// collider under a body that is out of the world is out of the world too.
void PhysicsWorld::Home(BoxCollider& c) {
    PhysicsActor* want = nullptr;
    if (c.world_) {
        if (RigidBody* rb = c.gameObject().GetComponentInParent<RigidBody>())
            want = rb->actor_;
        else if (c.home_ && c.home_->staticCollider == &c)
            want = c.home_;
        else
            want = &Insert(std::make_unique<PhysicsActor>(Kind::Static, c, nextSerial_++));
    }
    if (want == c.home_) {
        if (want) MarkRebuild(*want);
        return;
    }
    Detach(c);
    if (!want) return;
    c.home_ = want;
    PhysicsBox box;
    box.collider = &c;
    auto pos =
        std::upper_bound(want->boxes.begin(), want->boxes.end(), c.InstanceId(),
                         [](uint64_t id, const PhysicsBox& b) { return id < b.collider->InstanceId(); });
    want->boxes.insert(pos, std::move(box));
    MarkRebuild(*want);
}

void PhysicsWorld::Detach(BoxCollider& c) {
    PhysicsActor* h = c.home_;
    if (!h) return;
    c.home_ = nullptr;
    if (h->kind == Kind::Static) {
        DestroyActor(*h);
        return;
    }
    h->boxes.erase(
        std::remove_if(h->boxes.begin(), h->boxes.end(), [&](auto& b) { return b.collider == &c; }),
        h->boxes.end());
    MarkRebuild(*h);
    // A collider leaving its body is like a hidden object: what it alone touched ends without an exit.
    for (auto& p : pairs_)
        if (p.a == h->id || p.b == h->id) p.silentExit = true;
}

void PhysicsWorld::Add(RigidBody& b) {
    b.world_ = this;
    PhysicsActor& a = Insert(std::make_unique<PhysicsActor>(Kind::Body, b, nextSerial_++));
    b.actor_ = &a;
    for (BoxCollider* c : b.gameObject().GetComponentsInChildren<BoxCollider>())
        if (c->world_) Home(*c);
}

void PhysicsWorld::Remove(RigidBody& b) {
    PhysicsActor* a = b.actor_;
    if (a) {
        if (btRigidBody* r = a->rigid()) {
            b.velocity_ = ToGlm(r->getLinearVelocity());
            b.angularVelocity_ = ToGlm(r->getAngularVelocity());
        }
        for (auto& box : a->boxes) box.collider->home_ = nullptr;
        a->boxes.clear();
        b.actor_ = nullptr;
        DestroyActor(*a);
    }
    b.world_ = nullptr;
}

void PhysicsWorld::Changed(RigidBody& b) {
    if (!b.actor_) return;
    // Applied at once so that a force right after the change meets the new state.
    if (b.actor_->object)
        Rebuild(*b.actor_);
    else
        MarkRebuild(*b.actor_);
}

void PhysicsWorld::Add(CharacterController& cc) {
    cc.world_ = this;
    cc.actor_ = &Insert(std::make_unique<PhysicsActor>(Kind::Controller, cc, nextSerial_++));
}

void PhysicsWorld::Remove(CharacterController& cc) {
    if (cc.actor_) DestroyActor(*cc.actor_);
    cc.actor_ = nullptr;
    cc.world_ = nullptr;
}

void PhysicsWorld::Changed(CharacterController& cc) {
    if (cc.actor_) MarkRebuild(*cc.actor_);
}

// ---- Bullet objects ----

void PhysicsWorld::RemoveFromWorld(PhysicsActor& a) {
    if (a.leaf) {
        zones_->remove(a.leaf), ++zoneEdits_;
        CountZone(a.zoneLayer, -1);
    }
    a.leaf = nullptr;
    if (a.sensorInWorld) world_->removeCollisionObject(a.sensor.get());
    a.sensorInWorld = false;
    if (a.inWorld) {
        if (a.kind == Kind::Body)
            world_->removeRigidBody(a.rigid());
        else
            world_->removeCollisionObject(a.object.get());
    }
    a.inWorld = false;
}

void PhysicsWorld::ApplyBodyGravity(PhysicsActor& a) {
    btRigidBody* r = a.rigid();
    if (!r) return;
    bool on = a.body->useGravity() && !a.body->isKinematic();
    r->setGravity(on ? ToBt(gravity_) : btVector3(0, 0, 0));
    a.body->Wake();
}

void PhysicsWorld::Rebuild(PhysicsActor& a) {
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
        staticStamps_[a.listIndex].stamp = a.frameStamp;
        PhysicsActor::ReadBox(box, a.staticFrame);
        bool trigger = box.collider->isTrigger();
        box.inSensor = trigger;
        box.child = -1;
        if (trigger) {
            btDbvtVolume volume = ZoneVolume(a);
            a.leaf = zones_->insert(volume, &a);
            a.zoneLayer = a.gameObject().layer();
            CountZone(a.zoneLayer, +1);
            ++zoneEdits_;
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
        o->forceActivationState(ISLAND_SLEEPING);
        world_->addCollisionObject(o, physics_group::kStaticSolid, physics_group::kStaticSolidMask);
        a.inWorld = true;
        return;
    }

    if (a.kind == Kind::Controller) {
        CharacterController& cc = *a.controller;
        a.staticFrame = a.OwnerPose();
        a.frameStamp = a.transform->changeStamp();
        a.shape =
            std::make_unique<btCapsuleShape>(cc.radius(), std::max(0.0f, cc.height() - 2.0f * cc.radius()));
        if (!a.object) a.object = std::make_unique<btCollisionObject>();
        btCollisionObject* o = a.object.get();
        o->setCollisionShape(a.shape.get());
        o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o->setWorldTransform(a.staticFrame);
        o->setUserPointer(&a);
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
    r->setFlags(r->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    ApplyBodyGravity(a);
    r->setUserPointer(&a);
    if (rb.canSleep())
        r->activate(true);  // rests a while before it sleeps
    else
        r->forceActivationState(DISABLE_DEACTIVATION);
    if (!kinematic && rb.pendingForce_ != glm::vec3(0.0f)) r->applyCentralForce(ToBt(rb.pendingForce_));
    rb.pendingForce_ = glm::vec3(0.0f);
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
        s->setUserIndex(kSensorTag);
        s->forceActivationState(DISABLE_DEACTIVATION);
        s->setWorldTransform(r->getWorldTransform());
        world_->addCollisionObject(s, physics_group::kSensor, physics_group::kSensorMask);
        a.sensorInWorld = true;
    } else {
        a.sensor.reset();
    }
}

// ---- the step ----

void PhysicsWorld::Sync() {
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

void PhysicsWorld::CountZone(int layer, int delta) {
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

void PhysicsWorld::PushStatic(PhysicsActor& a, bool reparented, std::vector<BoxCollider*>& rehome) {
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
        btDbvtVolume volume = ZoneVolume(a);
        zones_->update(a.leaf, volume);
        if (a.gameObject().layer() != a.zoneLayer) {
            CountZone(a.zoneLayer, -1);
            a.zoneLayer = a.gameObject().layer();
            CountZone(a.zoneLayer, +1);
        }
        ++zoneMoves_;
        return;
    }
    a.object->setWorldTransform(a.staticFrame * a.boxes[0].local);
    if (a.inWorld) world_->updateSingleAabb(a.object.get());
}

void PhysicsWorld::PushBody(PhysicsActor& a, bool reparented, std::vector<BoxCollider*>& rehome) {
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
        if (a.inWorld) world_->updateSingleAabb(r);
    }
    bool boxMoved = false;
    for (auto& box : a.boxes) {
        if (box.collider->transform().changeStamp() == box.stamp) continue;
        if (reparented && box.collider->gameObject().GetComponentInParent<RigidBody>() != a.body) {
            rehome.push_back(box.collider);
            continue;
        }
        if (!havePose) pose = a.OwnerPose(), havePose = true;
        if (PhysicsActor::ReadBox(box, pose) || box.child < 0) {
            MarkRebuild(a);
            continue;
        }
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

void PhysicsWorld::PushController(PhysicsActor& a) {
    a.staticFrame = a.OwnerPose();
    a.frameStamp = a.transform->changeStamp();
    if (!a.object) return;
    a.object->setWorldTransform(a.staticFrame);
    if (a.inWorld) world_->updateSingleAabb(a.object.get());
}

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0)) return;
    Sync();
    world_->stepSimulation(dt, 0, dt);
    WriteBack();
    DispatchEvents();
}

void PhysicsWorld::WriteBack() {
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

void PhysicsWorld::FindZonePairs(std::vector<ContactPair>& out) {
    if (!zones_->m_root) return;
    auto add = [&](PhysicsActor& mover, PhysicsActor& zone) {
        PhysicsActor* A = &mover;
        PhysicsActor* B = &zone;
        if (A->id > B->id) std::swap(A, B);
        out.push_back({A->id, B->id, PairType::Trigger, A->serial, B->serial, false});
    };
    std::vector<PhysicsActor*>& hits = zoneHits_;
    ZoneCollector collect(hits);
    // A body whose layer meets no zone's layer (rock debris) needs no query.
    auto meetsZones = [this](int layer) {
        return zonesOffLayers_ > 0 || layer < 0 || layer >= 32 || (layerCollides_[layer] & zoneLayers_);
    };
    for (auto* a : bodies_) {
        if (!a->rigid() || a->boxes.empty() || !meetsZones(a->gameObject().layer())) continue;
        btTransform frame = a->Frame();
        worldBoxes_.clear();
        btVector3 min(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), max = -min;
        for (auto& box : a->boxes) {
            worldBoxes_.push_back(frame * box.local);
            btVector3 bmin, bmax;
            geometry::BoxAabb(worldBoxes_.back(), box.halfExtents, bmin, bmax);
            min.setMin(bmin);
            max.setMax(bmax);
        }
        hits.clear();
        zones_->collideTV(zones_->m_root, btDbvtVolume::FromMM(min, max), collect);
        int layer = a->gameObject().layer();
        for (auto* z : hits) {
            if (!LayersCollide(layer, z->gameObject().layer())) continue;
            btTransform zoneBox = z->staticFrame * z->boxes[0].local;
            for (size_t i = 0; i < a->boxes.size(); ++i) {
                if (geometry::BoxesOverlap(worldBoxes_[i], a->boxes[i].halfExtents, zoneBox,
                                           z->boxes[0].halfExtents)) {
                    add(*a, *z);
                    break;
                }
            }
        }
    }
    for (auto* a : controllers_) {
        if (!a->object || !meetsZones(a->gameObject().layer())) continue;
        const CharacterController& cc = *a->controller;
        float radius = cc.radius();
        float halfSegment = std::max(0.0f, 0.5f * cc.height() - radius);
        btVector3 center = a->staticFrame.getOrigin();
        btVector3 extent(radius, halfSegment + radius, radius);
        hits.clear();
        zones_->collideTV(zones_->m_root, btDbvtVolume::FromMM(center - extent, center + extent), collect);
        int layer = a->gameObject().layer();
        for (auto* z : hits) {
            if (!LayersCollide(layer, z->gameObject().layer())) continue;
            if (geometry::CapsuleTouchesBox(center, halfSegment, radius, z->staticFrame * z->boxes[0].local,
                                            z->boxes[0].halfExtents))
                add(*a, *z);
        }
    }
}

void PhysicsWorld::DispatchEvents() {
    auto& cur = scratch_;
    cur.clear();
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        PhysicsActor* A = ActorOf(o0);
        PhysicsActor* B = ActorOf(o1);
        if (!A || !B || A == B) continue;
        bool trigger = o0->getUserIndex() == kSensorTag || o1->getUserIndex() == kSensorTag ||
                       A->kind == Kind::Controller || B->kind == Kind::Controller;
        PairType type;
        if (trigger)
            type = PairType::Trigger;
        else if (A->IsDynamicBody() || B->IsDynamicBody())
            type = PairType::Collision;
        else
            continue;  // kinematic against kinematic or static: no collision event
        if (A->id > B->id) std::swap(A, B);
        cur.push_back({A->id, B->id, type, A->serial, B->serial, false});
    }
    FindZonePairs(cur);
    auto less = [](const ContactPair& x, const ContactPair& y) {
        if (x.a != y.a) return x.a < y.a;
        if (x.b != y.b) return x.b < y.b;
        return x.type < y.type;
    };
    auto same = [](const ContactPair& x, const ContactPair& y) {
        return x.a == y.a && x.b == y.b && x.type == y.type;
    };
    std::sort(cur.begin(), cur.end(), less);
    cur.erase(std::unique(cur.begin(), cur.end(), same), cur.end());

    exits_.clear();
    enters_.clear();
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < cur.size()) {
        if (j == cur.size() || (i < pairs_.size() && less(pairs_[i], cur[j]))) {
            if (pairs_[i].type == PairType::Trigger && !pairs_[i].silentExit) exits_.push_back(pairs_[i]);
            ++i;
        } else if (i == pairs_.size() || less(cur[j], pairs_[i])) {
            enters_.push_back(cur[j]);
            ++j;
        } else {
            ++i, ++j;
        }
    }
    pairs_.swap(cur);
    if (exits_.empty() && enters_.empty()) return;
    // Handlers may hide, destroy or move things; work on copies.
    auto exits = exits_;
    auto enters = enters_;
    for (auto& p : exits) Deliver(EventKind::TriggerExit, p);
    for (auto& p : enters)
        Deliver(p.type == PairType::Trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, p);
}

void PhysicsWorld::Deliver(EventKind kind, const ContactPair& p) {
    PhysicsActor* A = FindActor(p.a, p.serialA);
    PhysicsActor* B = FindActor(p.b, p.serialB);
    if (!A || !B) return;
    std::vector<Handle<Component>> toA, toB;
    if (A->kind == Kind::Static)
        for (auto& c : A->gameObject().components()) toA.emplace_back(c.get());
    else
        CollectReceivers(A->gameObject(), true, toA);
    if (B->kind == Kind::Static)
        for (auto& c : B->gameObject().components()) toB.emplace_back(c.get());
    else
        CollectReceivers(B->gameObject(), true, toB);
    Handle<GameObject> objA(&A->gameObject()), objB(&B->gameObject());
    // Anything an earlier handler hid or destroyed hears nothing more, and a hidden side ends the event.
    auto send = [&](std::vector<Handle<Component>>& to, Handle<GameObject>& other) {
        for (auto& h : to) {
            if (!FindActor(p.a, p.serialA) || !FindActor(p.b, p.serialB) || !other) return false;
            Component* c = h.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            switch (kind) {
                case EventKind::TriggerEnter:
                    c->OnTriggerEnter(*other.get());
                    break;
                case EventKind::TriggerExit:
                    c->OnTriggerExit(*other.get());
                    break;
                case EventKind::CollisionEnter:
                    c->OnCollisionEnter(*other.get());
                    break;
            }
        }
        return true;
    };
    if (send(toA, objB)) send(toB, objA);
}

// ---- queries ----

void PhysicsWorld::Candidates(const glm::vec3& min, const glm::vec3& max, std::vector<PhysicsActor*>& out) {
    struct Collect : btBroadphaseAabbCallback {
        std::vector<PhysicsActor*>* out;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* a = ActorOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (a && a->kind == Kind::Static) out->push_back(a);
            return true;
        }
    } collect;
    collect.out = &out;
    broadphase_->aabbTest(ToBt(min), ToBt(max), collect);
    ZoneCollector zones(out);
    zones_->collideTV(zones_->m_root, btDbvtVolume::FromMM(ToBt(min), ToBt(max)), zones);
    // Body AABBs in the broadphase lag a step behind; bodies are few, so test them all.
    for (auto* a : bodies_) out.push_back(a);
}

std::vector<BoxCollider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius,
                                                      uint32_t layerMask) {
    std::vector<BoxCollider*> out;
    if (!(radius >= 0) || !std::isfinite(radius) || !std::isfinite(center.x) || !std::isfinite(center.y) ||
        !std::isfinite(center.z)) {
        Log::Error("PhysicsWorld.OverlapSphere: centre and radius must be finite and radius not negative");
        return out;
    }
    Sync();
    std::vector<PhysicsActor*> candidates;
    Candidates(center - glm::vec3(radius), center + glm::vec3(radius), candidates);
    btVector3 c = ToBt(center);
    for (auto* a : candidates) {
        btTransform frame = a->Frame();
        for (auto& box : a->boxes) {
            if (!(LayerBit(box.collider->gameObject().layer()) & layerMask)) continue;
            if (geometry::SphereTouchesBox(frame * box.local, box.halfExtents, c, radius))
                out.push_back(box.collider);
        }
    }
    std::sort(out.begin(), out.end(), [](auto* x, auto* y) { return x->InstanceId() < y->InstanceId(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit* hit, uint32_t layerMask, bool hitTriggers) {
    float len = glm::length(direction);
    if (!(len > 0) || !std::isfinite(len) || !(maxDistance > 0) || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y) || !std::isfinite(origin.z)) {
        if (!(len > 0) || !(maxDistance > 0)) return false;
        Log::Error("PhysicsWorld.Raycast: origin and direction must be finite");
        return false;
    }
    Sync();
    maxDistance = std::min(maxDistance, 1e7f);
    glm::vec3 dir = direction / len;
    glm::vec3 end = origin + dir * maxDistance;
    std::vector<PhysicsActor*> candidates;
    Candidates(glm::min(origin, end), glm::max(origin, end), candidates);
    btVector3 o = ToBt(origin), d = ToBt(dir);
    float best = maxDistance;
    BoxCollider* bestCollider = nullptr;
    PhysicsActor* bestActor = nullptr;
    btVector3 bestNormal(0, 0, 0);
    for (auto* a : candidates) {
        btTransform frame = a->Frame();
        for (auto& box : a->boxes) {
            if (box.collider->isTrigger() && !hitTriggers) continue;
            if (!(LayerBit(box.collider->gameObject().layer()) & layerMask)) continue;
            float t;
            btVector3 n;
            if (!geometry::RayEntersBox(frame * box.local, box.halfExtents, o, d, t, n) || t > best) continue;
            if (t == best && bestCollider && bestCollider->InstanceId() < box.collider->InstanceId())
                continue;
            best = t;
            bestCollider = box.collider;
            bestActor = a;
            bestNormal = n;
        }
    }
    if (!bestCollider) return false;
    if (hit) {
        hit->point = origin + dir * best;
        hit->normal = ToGlm(bestNormal);
        hit->distance = best;
        hit->collider = bestCollider;
        hit->rigidbody = bestActor->body;
    }
    return true;
}

bool PhysicsWorld::BlocksController(const btCollisionObject& object, const btCollisionObject& self,
                                    int selfLayer) const {
    if (&object == &self || !object.hasContactResponse()) return false;  // triggers, sensors, controllers
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy || !(proxy->m_collisionFilterGroup & (physics_group::kBody | physics_group::kStaticSolid)))
        return false;
    PhysicsActor* a = ActorOf(&object);
    return a && LayersCollide(selfLayer, a->gameObject().layer());
}

}  // namespace eng

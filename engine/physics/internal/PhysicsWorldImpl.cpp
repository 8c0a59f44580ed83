// PhysicsWorldImpl: the Bullet world's set-up and teardown, gravity and the layer matrix.
#include "engine/physics/internal/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BoxPairAlgorithm.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace eng {

using bullet::ToBt;

namespace {

constexpr int kPoolSize = 256;
constexpr float kRestTime = 0.2f;

// Pairs objects whose filter groups match, never an actor with itself (a body and its sensor), and only
// on layers the matrix lets meet.
struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(const uint32_t* m) : matrix(m) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = PhysicsActor::Of(static_cast<const btCollisionObject*>(p0->m_clientObject));
        auto* b = PhysicsActor::Of(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b || a == b) return false;
        return LayerPairCollides(matrix, a->gameObject().layer(), b->gameObject().layer());
    }
    const uint32_t* matrix;
};

// A body held where code placed it (RigidBody::HoldInPlace) meets no solid static: no narrowphase runs
// for the pair, and what the pair had found is dropped, so that nothing stale reaches the solver or the
// collision events. Its trigger boxes (its sensor) still meet everything.
void HeldNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                      const btDispatcherInfo& info) {
    auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const PhysicsActor* a = PhysicsActor::Of(o0);
    const PhysicsActor* b = PhysicsActor::Of(o1);
    auto heldBody = [](const PhysicsActor* x, const btCollisionObject* o) {
        return x && x->held && o == x->object.get();
    };
    const bool aStatic = a && a->kind == PhysicsActor::Kind::Static;
    const bool bStatic = b && b->kind == PhysicsActor::Kind::Static;
    if ((heldBody(a, o0) && bStatic) || (heldBody(b, o1) && aStatic)) {
        if (pair.m_algorithm) {
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    // Two sleeping objects (rock pieces at rest, a static under a sleeping racer): Bullet's own callback
    // would find that the pair needs no collision and do nothing.
    if (!o0->isActive() && !o1->isActive()) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

PhysicsWorldImpl::PhysicsWorldImpl(const glm::vec3& gravity) : gravity_(gravity) {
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
    dispatcher_->setNearCallback(&HeldNearCallback);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->setGravity(ToBt(gravity_));
    gDeactivationTime = kRestTime;
    // Solid statics sleep and are refreshed by hand when code moves them; trigger zones live in zones_.
    // Either way a step costs next to nothing per static collider.
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<PairFilter>(layerCollides_);
    zones_ = std::make_unique<btDbvt>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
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

void PhysicsWorldImpl::setGravity(const glm::vec3& gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        Log::Error("PhysicsWorld.setGravity: gravity must be finite");
        return;
    }
    gravity_ = gravity;
    world_->setGravity(ToBt(gravity_));
    for (auto* a : bodies_) ApplyBodyGravity(*a);
}

void PhysicsWorldImpl::IgnoreLayerCollision(int a, int b, bool ignore) {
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

}  // namespace eng

// PhysicsWorldImpl: trigger and collision pairs of a step and their events, in a fixed order.
#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BoxGeometry.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"
#include "engine/scene/GameObject.h"

namespace eng {

using Kind = PhysicsActor::Kind;

namespace {

constexpr float kHeldContactReach = 0.02f;  // Bullet's default contact breaking threshold

// Every active, enabled component that hears this actor's events: the collider's own object for a
// static collider; the object and its active descendants (not those under another body) otherwise.
void CollectReceivers(GameObject& go, bool root, std::vector<Handle<Component>>& out) {
    // A descendant with its own RigidBody belongs to another actor, so its whole branch is left
    // out. The root is exempt, as it normally carries the very body whose events are being
    // delivered.
    if (!root && go.GetComponent<RigidBody>()) return;
    for (auto& c : go.components()) out.emplace_back(c.get());
    for (auto* child : go.transform().children())
        if (child->gameObject().activeSelf()) CollectReceivers(child->gameObject(), false, out);
}

}  // namespace

// Finds movers inside static trigger zones, which have no Bullet manifolds. The zone tree first
// narrows the zones by bounds, then an exact box or capsule test decides. Pairs go out unsorted;
// DispatchEvents orders them.
void PhysicsWorldImpl::FindZonePairs(std::vector<ContactPair>& out) {
    if (!zones_->m_root) return;
    auto add = [&](PhysicsActor& mover, PhysicsActor& zone) {
        PhysicsActor* A = &mover;
        PhysicsActor* B = &zone;
        // The lower id goes first, so a pair has one form whoever moved: ids 9 and 4 are stored as
        // 4, 9. The serials are read after the swap and stay with their ids.
        if (A->id > B->id) std::swap(A, B);
        out.push_back({A->id, B->id, PairType::Trigger, A->serial, B->serial, false});
    };
    std::vector<PhysicsActor*>& hits = zoneHits_;
    // A body whose layer meets no zone's layer (rock debris) needs no query.
    auto meetsZones = [this](int layer) {
        // Layers outside 0 to 31 have no row in the matrix, so the shortcut cannot rule them out
        // and they are always queried.
        return zonesOffLayers_ > 0 || layer < 0 || layer >= 32 || (layerCollides_[layer] & zoneLayers_);
    };
    for (auto* a : bodies_) {
        if (!a->rigid() || a->boxes.empty() || !meetsZones(a->gameObject().layer())) continue;
        btTransform frame = a->Frame();
        worldBoxes_.clear();
        // The bounds start inside out, so the first box sets both corners and later ones only
        // widen them.
        btVector3 min(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), max = -min;
        for (auto& box : a->boxes) {
            worldBoxes_.push_back(frame * box.local);
            btVector3 bmin, bmax;
            geometry::BoxAabb(worldBoxes_.back(), box.halfExtents, bmin, bmax);
            min.setMin(bmin);
            max.setMax(bmax);
        }
        int layer = a->gameObject().layer();
        for (auto* z : ZonesNear(*a, btDbvtVolume::FromMM(min, max))) {
            if (!LayersCollide(layer, z->gameObject().layer())) continue;
            const btTransform& zoneBox = z->zoneBox;
            // worldBoxes_ was filled in the order of a->boxes, so index i means the same box in
            // both. Solid and trigger boxes count alike, and one overlap is enough for the pair.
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
        // Matches the capsule made in Rebuild: height 1.8 and radius 0.4 give a half segment of
        // 0.5 and a vertical extent of 0.9. Heights below twice the radius give 0, a sphere.
        float halfSegment = std::max(0.0f, 0.5f * cc.height() - radius);
        btVector3 center = a->staticFrame.getOrigin();
        btVector3 extent(radius, halfSegment + radius, radius);
        hits.clear();
        CollectZones(btDbvtVolume::FromMM(center - extent, center + extent), hits);
        int layer = a->gameObject().layer();
        for (auto* z : hits) {
            if (!LayersCollide(layer, z->gameObject().layer())) continue;
            if (geometry::CapsuleTouchesBox(center, halfSegment, radius, z->zoneBox, z->boxes[0].halfExtents))
                add(*a, *z);
        }
    }
}

// Stands in for the manifolds that HeldNearCallback drops between held bodies and solid statics.
// It walks the broadphase pairs and tests the boxes directly, so a held body still gets collision
// events.
void PhysicsWorldImpl::HeldContacts(std::vector<ContactPair>& out) {
    // Within Bullet's contact distance counts as touching, as it would for a simulated body.
    const btVector3 reach(kHeldContactReach, kHeldContactReach, kHeldContactReach);
    const btBroadphasePairArray& pairs = world_->getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        auto* o0 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        PhysicsActor* A = PhysicsActor::Of(o0);
        PhysicsActor* B = PhysicsActor::Of(o1);
        if (!A || !B) continue;
        // Puts the held body in A and its object in o0, whichever proxy came first. Comparing
        // against the actors' main objects keeps sensors out, since their contacts are reported as
        // triggers through manifolds.
        if (B->held && o1 == B->object.get()) std::swap(A, B), std::swap(o0, o1);
        if (!A->held || o0 != A->object.get() || B->kind != Kind::Static || o1 != B->object.get()) continue;
        const btTransform frame = A->Frame();
        const btTransform& other = o1->getWorldTransform();
        // Only the static's box grows, so the reach is counted once: parallel faces 0.015 apart
        // count as touching, 0.03 apart do not.
        const btVector3 half = B->boxes[0].halfExtents + reach;
        for (const PhysicsBox& box : A->boxes) {
            if (box.inSensor || !geometry::BoxesOverlap(frame * box.local, box.halfExtents, other, half))
                continue;
            if (A->id > B->id) std::swap(A, B);
            out.push_back({A->id, B->id, PairType::Collision, A->serial, B->serial, false});
            break;
        }
    }
}

// Collects the step's pairs from manifolds, held bodies and zones, sorts them, and compares them
// with the previous step's list. Pairs found only in the old list may exit, and pairs found only
// in the new one enter.
void PhysicsWorldImpl::DispatchEvents() {
    auto& cur = scratch_;
    cur.clear();
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        // A manifold can exist as soon as two bounds overlap, so one without contact points does
        // not mean touching.
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        PhysicsActor* A = PhysicsActor::Of(o0);
        PhysicsActor* B = PhysicsActor::Of(o1);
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
    HeldContacts(cur);
    FindZonePairs(cur);
    auto less = [](const ContactPair& x, const ContactPair& y) {
        if (x.a != y.a) return x.a < y.a;
        if (x.b != y.b) return x.b < y.b;
        // The type is part of the key because two actors can be in a collision and a trigger pair
        // at once, through a solid box and a trigger box.
        return x.type < y.type;
    };
    auto same = [](const ContactPair& x, const ContactPair& y) {
        return x.a == y.a && x.b == y.b && x.type == y.type;
    };
    std::sort(cur.begin(), cur.end(), less);
    // One pair can turn up twice, for example when a sensor touches both the solid body and the
    // sensor of another actor. Sorting comes first, as unique removes only neighbouring
    // duplicates.
    cur.erase(std::unique(cur.begin(), cur.end(), same), cur.end());

    exits_.clear();
    enters_.clear();
    size_t i = 0, j = 0;
    // Both lists share one order, so a single walk finds the differences. With old pairs 1-2, 3-4
    // and new pairs 3-4, 5-6, pair 1-2 exits, 3-4 advances both sides without an event, and 5-6
    // enters.
    while (i < pairs_.size() || j < cur.size()) {
        if (j == cur.size() || (i < pairs_.size() && less(pairs_[i], cur[j]))) {
            // Collision pairs end without an event; only triggers report an exit, unless the pair
            // was marked silent.
            if (pairs_[i].type == PairType::Trigger && !pairs_[i].silentExit) exits_.push_back(pairs_[i]);
            ++i;
        } else if (i == pairs_.size() || less(cur[j], pairs_[i])) {
            enters_.push_back(cur[j]);
            ++j;
        } else {
            ++i, ++j;
        }
    }
    // Stored before any handler runs, so changes made by handlers act on the current pairs. The
    // old list's memory goes to scratch_ for the next step.
    pairs_.swap(cur);
    if (exits_.empty() && enters_.empty()) return;
    // Handlers may hide, destroy or move things; work on copies.
    auto exits = exits_;
    auto enters = enters_;
    for (auto& p : exits) Deliver(EventKind::TriggerExit, p);
    for (auto& p : enters)
        Deliver(p.type == PairType::Trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, p);
}

void PhysicsWorldImpl::Deliver(EventKind kind, const ContactPair& p) {
    // Looked up by id and serial, so a component registered anew by an earlier handler does not
    // receive an event meant for its former registration.
    PhysicsActor* A = FindActor(p.a, p.serialA);
    PhysicsActor* B = FindActor(p.b, p.serialB);
    if (!A || !B) return;
    // Both lists are complete before the first call, and they hold handles, so handlers can add or
    // destroy components without upsetting the loop.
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
            // Checked again before each receiver, because the previous one may have removed either
            // actor. From here on the code relies on the pair's ids and on handles, not on A and
            // B, which may be gone.
            if (!FindActor(p.a, p.serialA) || !FindActor(p.b, p.serialB) || !other) return false;
            Component* c = h.get();
            // Disabled components were collected too; testing here, at the last moment, also
            // respects what earlier handlers switched on or off.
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

}  // namespace eng

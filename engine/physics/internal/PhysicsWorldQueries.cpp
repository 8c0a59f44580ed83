// PhysicsWorldImpl: sphere and ray queries, and what blocks a character controller.
#include <algorithm>
#include <cmath>

#include "engine/app/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/internal/BoxGeometry.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"
#include "engine/scene/GameObject.h"

namespace eng {

using bullet::ToBt;
using bullet::ToGlm;
using Kind = PhysicsActor::Kind;

namespace {

// A larger reach means fewer tree walks but more candidates to test on each call. A body box
// spanning 0..1 on an axis reaches -2..3: moved to 1.5..2.5 it still uses the cached list, moved
// to 2.5..3.5 it gathers anew.
constexpr float kZoneReach = 2.0f;  // how far beyond a body's boxes its zone candidates reach, in units

// Layer 3 gives 8. A layer outside 0..31 gives 0 and so matches no mask, not even one with all
// bits set; this is the reverse of LayerPairCollides, where such a layer meets every layer. The
// range test also keeps the shift defined.
uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

}  // namespace

void PhysicsWorldImpl::CollectZones(const btDbvtVolume& volume, std::vector<PhysicsActor*>& out) const {
    struct Collect : btDbvt::ICollide {
        Collect(const btDbvtVolume& v, std::vector<PhysicsActor*>& o) : volume(v), out(o) {}
        void Process(const btDbvtNode* leaf) override {
            auto* zone = static_cast<PhysicsActor*>(leaf->data);
            // PushStatic lets the leaf of a travelling zone reach ahead of its box, so meeting the
            // leaf is not enough: the box's own bounds decide.
            if (Intersect(zone->zoneBounds, volume)) out.push_back(zone);
        }
        const btDbvtVolume& volume;
        std::vector<PhysicsActor*>& out;
    } collect(volume, out);
    zones_->collideTV(zones_->m_root, volume, collect);
}

// The result is zoneHits_, shared by all bodies and refilled by each call, so a caller must be
// done with it before asking for another body.
const std::vector<PhysicsActor*>& PhysicsWorldImpl::ZonesNear(PhysicsActor& body,
                                                              const btDbvtVolume& volume) {
    if (body.zoneTreeSeen != zoneLeaves_ || !body.zoneReach.Contain(volume)) {
        // Every zone whose leaf meets a box around the body, a little larger than it: a zone's bounds lie
        // within its leaf, so while the leaves stay as they are, these are all the zones the body can
        // meet until it leaves that box.
        body.zoneReach = volume;
        body.zoneReach.Expand(btVector3(kZoneReach, kZoneReach, kZoneReach));
        body.zoneCandidates.clear();
        struct Collect : btDbvt::ICollide {
            explicit Collect(std::vector<PhysicsActor*>& o) : out(o) {}
            void Process(const btDbvtNode* leaf) override {
                // Taken without testing zoneBounds: a zone can move within its leaf without
                // changing zoneLeaves_, so one that misses the reach now may enter it while this
                // list is still in use.
                out.push_back(static_cast<PhysicsActor*>(leaf->data));
            }
            std::vector<PhysicsActor*>& out;
        } collect(body.zoneCandidates);
        zones_->collideTV(zones_->m_root, body.zoneReach, collect);
        body.zoneTreeSeen = zoneLeaves_;
    }
    zoneHits_.clear();
    for (PhysicsActor* zone : body.zoneCandidates)
        if (Intersect(zone->zoneBounds, volume)) zoneHits_.push_back(zone);
    return zoneHits_;
}

// Appends a superset for the caller to test exactly: static solids from the broadphase, zones from
// their own tree, then the bodies wherever they are. Character controllers are left out, so
// queries do not report them.
void PhysicsWorldImpl::Candidates(const glm::vec3& min, const glm::vec3& max,
                                  std::vector<PhysicsActor*>& out) {
    struct Collect : btBroadphaseAabbCallback {
        std::vector<PhysicsActor*>* out;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* a = PhysicsActor::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            // Bodies have proxies here too; skipping them keeps them from being listed twice, as
            // they are all added below.
            if (a && a->kind == Kind::Static) out->push_back(a);
            return true;
        }
    } collect;
    collect.out = &out;
    broadphase_->aabbTest(ToBt(min), ToBt(max), collect);
    CollectZones(btDbvtVolume::FromMM(ToBt(min), ToBt(max)), out);
    // Body AABBs in the broadphase lag a step behind; bodies are few, so test them all.
    for (auto* a : bodies_) out.push_back(a);
}

std::vector<BoxCollider*> PhysicsWorldImpl::OverlapSphere(const glm::vec3& center, float radius,
                                                          uint32_t layerMask) {
    std::vector<BoxCollider*> out;
    // Written as !(radius >= 0) so that NaN fails as well. A radius of zero is accepted and tests
    // a point.
    if (!(radius >= 0) || !std::isfinite(radius) || !std::isfinite(center.x) || !std::isfinite(center.y) ||
        !std::isfinite(center.z)) {
        Log::Error("PhysicsWorld.OverlapSphere: centre and radius must be finite and radius not negative");
        return out;
    }
    // Must come before the candidates are gathered: it can move colliders to another actor and
    // destroy static actors, which would leave the raw pointers dangling.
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
    // Sorting by id makes the result independent of tree and actor order, and puts equal pointers
    // side by side, which std::unique needs.
    std::sort(out.begin(), out.end(), [](auto* x, auto* y) { return x->InstanceId() < y->InstanceId(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

bool PhysicsWorldImpl::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                               RaycastHit* hit, uint32_t layerMask, bool hitTriggers) {
    float len = glm::length(direction);
    // A direction without length or a maxDistance not above zero is an ordinary miss and returns
    // quietly; the error is logged for an infinite direction or a non-finite origin.
    if (!(len > 0) || !std::isfinite(len) || !(maxDistance > 0) || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y) || !std::isfinite(origin.z)) {
        if (!(len > 0) || !(maxDistance > 0)) return false;
        Log::Error("PhysicsWorld.Raycast: origin and direction must be finite");
        return false;
    }
    Sync();
    // An infinite maxDistance passes the check above. Uncapped, it would turn the zero components
    // of dir into NaN (0 * infinity) and spoil the bounds of the ray.
    maxDistance = std::min(maxDistance, 1e7f);
    // Unit length makes t a distance in world units: direction (0, 0, 5) with maxDistance 10
    // reaches 10 units, not 50.
    glm::vec3 dir = direction / len;
    glm::vec3 end = origin + dir * maxDistance;
    std::vector<PhysicsActor*> candidates;
    Candidates(glm::min(origin, end), glm::max(origin, end), candidates);
    btVector3 o = ToBt(origin), d = ToBt(dir);
    // Starts at the limit, and a box is dropped for t > best, so a hit at exactly maxDistance
    // still counts.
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
            // On a tie the lower id wins, whatever the order of the candidates. With ids 7 and 3
            // both at t = 4, 3 replaces 7 if it comes second, and 7 is skipped if it does.
            if (t == best && bestCollider && bestCollider->InstanceId() < box.collider->InstanceId())
                continue;
            best = t;
            bestCollider = box.collider;
            bestActor = a;
            bestNormal = n;
        }
    }
    if (!bestCollider) return false;
    // The caller may pass null to learn just whether something was hit; on a miss the struct is
    // left untouched.
    if (hit) {
        hit->point = origin + dir * best;
        hit->normal = ToGlm(bestNormal);
        hit->distance = best;
        hit->collider = bestCollider;
        hit->rigidbody = bestActor->body;
    }
    return true;
}

bool PhysicsWorldImpl::BlocksController(const btCollisionObject& object, const btCollisionObject& self,
                                        int selfLayer) const {
    if (&object == &self || !object.hasContactResponse()) return false;  // triggers, sensors, controllers
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    // An object without a proxy is not in the broadphase and cannot block.
    if (!proxy || !(proxy->m_collisionFilterGroup & (physics_group::kBody | physics_group::kStaticSolid)))
        return false;
    PhysicsActor* a = PhysicsActor::Of(&object);
    // One layer, the actor's, decides for the whole object, whereas the queries above read the
    // layer of each collider.
    return a && LayersCollide(selfLayer, a->gameObject().layer());
}

}  // namespace eng

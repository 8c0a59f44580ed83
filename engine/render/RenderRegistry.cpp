/*
 * Keeps flat lists of each engine's enabled shapes, cameras and lights, and answers ray and region
 * questions about the shapes. Every listed component stores its own slot, with -1 meaning
 * unlisted, so removal needs no search. A ray question first narrows the shapes through the
 * ShapeIndex, then filters by layer and visibility, then tests boxes in NearestHit. Shape
 * additions and removals must reach the index as well as the list, and removing the last entry
 * destroys the registry itself.
 */
#include "engine/render/RenderRegistry.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/internal/ShapeIndex.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {
// The map holds pointers, so a registry stays at its address when the map rehashes for another
// engine.
std::unordered_map<const Engine*, std::unique_ptr<RenderRegistry>>& Registries() {
    static std::unordered_map<const Engine*, std::unique_ptr<RenderRegistry>> all;
    return all;
}

// Swap-and-pop removal; each element keeps its own index so removal is O(1).
template <class T>
void AddIndexed(std::vector<T*>& list, T& item, int& index) {
    if (index >= 0) return;
    index = static_cast<int>(list.size());
    list.push_back(&item);
}
}  // namespace

RenderRegistry::RenderRegistry(const Engine* engine)
    : engine_(engine), index_(std::make_unique<ShapeIndex>()) {}

RenderRegistry::~RenderRegistry() = default;

const std::vector<const MeshRenderer*>& RenderRegistry::Near(const Bounds& region) const {
    return index_->Near(region, renderers_);
}

void RenderRegistry::SettleIndex() const { index_->Settle(); }

const glm::mat4* RenderRegistry::StillWorld(size_t i) const { return index_->StillWorld(i); }

RenderRegistry& RenderRegistry::Of(const Engine& engine) {
    auto& all = Registries();
    auto it = all.find(&engine);
    // Plain `new`, because the constructor is private and make_unique could not call it.
    if (it == all.end())
        it = all.emplace(&engine, std::unique_ptr<RenderRegistry>(new RenderRegistry(&engine))).first;
    return *it->second;
}

const RenderRegistry* RenderRegistry::Find(const Engine& engine) {
    auto& all = Registries();
    auto it = all.find(&engine);
    return it == all.end() ? nullptr : it->second.get();
}

// May delete this object, so it has to be the last thing a member function does; references
// obtained from Of() are dead afterwards.
void RenderRegistry::DropIfEmpty() {
    if (renderers_.empty() && cameras_.empty() && lights_.empty())
        Registries().erase(engine_);  // deletes this
}

void RenderRegistry::Add(MeshRenderer& r) {
    // AddIndexed makes the same check, but without this one a repeated Add would still notify the
    // index.
    if (r.registryIndex_ >= 0) return;
    AddIndexed(renderers_, r, r.registryIndex_);
    index_->Added(r);
}
void RenderRegistry::Add(Camera& c) {
    AddIndexed(cameras_, c, c.registryIndex_);
    c.enableOrder_ = ++enableCounter_;
}
void RenderRegistry::Add(DirectionalLight& l) { AddIndexed(lights_, l, l.registryIndex_); }

void RenderRegistry::Remove(MeshRenderer& r) {
    if (r.registryIndex_ < 0) return;
    assert(renderers_[r.registryIndex_] == &r);
    // The index is told first, while the slots and the list still agree.
    index_->Removing(r, renderers_);
    renderers_[r.registryIndex_] = renderers_.back();
    // When r is itself the last entry this writes its own slot back, so the reset to -1 must come
    // later. Removing slot 0 of three moves slot 2 into slot 0.
    renderers_[r.registryIndex_]->registryIndex_ = r.registryIndex_;
    renderers_.pop_back();
    r.registryIndex_ = -1;
    DropIfEmpty();
}

void RenderRegistry::Remove(Camera& c) {
    if (c.registryIndex_ < 0) return;
    assert(cameras_[c.registryIndex_] == &c);
    cameras_[c.registryIndex_] = cameras_.back();
    cameras_[c.registryIndex_]->registryIndex_ = c.registryIndex_;
    cameras_.pop_back();
    c.registryIndex_ = -1;
    DropIfEmpty();
}

void RenderRegistry::Remove(DirectionalLight& l) {
    if (l.registryIndex_ < 0) return;
    assert(lights_[l.registryIndex_] == &l);
    lights_[l.registryIndex_] = lights_.back();
    lights_[l.registryIndex_]->registryIndex_ = l.registryIndex_;
    lights_.pop_back();
    l.registryIndex_ = -1;
    DropIfEmpty();
}

namespace {

// Where the ray o + t d (t in [0, tMax]) enters the box [lo, hi]; -1 when it misses or starts inside.
float EnterBox(const glm::vec3& o, const glm::vec3& d, float tMax, const glm::vec3& lo, const glm::vec3& hi) {
    // t0 is the latest entry over the axes and t1 the earliest exit; the ray misses once they
    // cross. From x = -3 along +x, a box of ±0.5 gives 2.5 and 3.5, so the result is 2.5; with
    // tMax = 2 it is -1.
    float t0 = 0.0f, t1 = tMax;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to this pair of faces never crosses them, so it only has to lie between
        // them; dividing would blow up.
        if (std::abs(d[a]) < 1e-12f) {
            if (o[a] < lo[a] || o[a] > hi[a]) return -1.0f;
            continue;
        }
        float near = (lo[a] - o[a]) / d[a], far = (hi[a] - o[a]) / d[a];
        if (near > far) std::swap(near, far);
        t0 = std::max(t0, near);
        t1 = std::min(t1, far);
        if (t0 > t1) return -1.0f;
    }
    return t0 > 0.0f ? t0 : -1.0f;
}

}  // namespace

namespace {

bool OnLayers(const MeshRenderer& r, uint32_t layerMask) {
    const int layer = r.gameObject().layer();
    // The range test comes before the shift, which is undefined for a negative count or one above
    // 31.
    return r.visible && layer >= 0 && layer <= 31 && (layerMask & (1u << layer));
}

// The nearest hit among `shapes` (all on the wanted layers already).
template <class Shapes>
float NearestHit(const Shapes& shapes, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 const Transform* skip) {
    float nearest = -1.0f;
    for (const MeshRenderer* r : shapes) {
        const GameObject& go = r->gameObject();
        // Once something is hit, farther shapes fail the cheap world box test, and any later hit
        // is at most as far.
        const float limit = nearest >= 0 ? nearest : maxDistance;
        // The world box first (cheap), then whether the shape is one to skip (a walk up its parents), then
        // the shape's own box in its local space, where the ray's parameter is the same distance.
        const Bounds b = r->bounds();
        // The Contains test is needed because EnterBox also returns -1 from inside. The origin can
        // be in a rotated shape's world box yet outside the shape, which may still be hit.
        if (!b.Contains(origin) && EnterBox(origin, direction, limit, b.min(), b.max()) < 0) continue;
        if (skip && (&go.transform() == skip || go.transform().IsChildOf(*skip))) continue;
        const glm::mat4 toLocal = glm::inverse(go.transform().localToWorldMatrix());
        const glm::vec3 o = glm::vec3(toLocal * glm::vec4(origin, 1.0f));
        // w = 0 leaves out the translation. The result must not be normalized: for a cube scaled
        // by 2, an origin at -3 becomes -1.5 and a direction of 1 becomes 0.5, so the hit at local
        // -0.5 still gives the world distance 2.
        const glm::vec3 d = glm::vec3(toLocal * glm::vec4(direction, 0.0f));
        const float t = EnterBox(o, d, limit, glm::vec3(-0.5f), glm::vec3(0.5f));
        if (t >= 0) nearest = t;
    }
    return nearest;
}

// The shapes of `all` on the wanted layers, as a range NearestHit walks.
struct OnLayersOf {
    const std::vector<const MeshRenderer*>& all;
    uint32_t layerMask;
    struct Iterator {
        std::vector<const MeshRenderer*>::const_iterator at, end;
        uint32_t layerMask;
        // Leaves `at` on a wanted shape or at the end, so dereferencing needs no check of its own.
        void Skip() {
            while (at != end && !OnLayers(**at, layerMask)) ++at;
        }
        const MeshRenderer* operator*() const { return *at; }
        Iterator& operator++() {
            ++at;
            Skip();
            return *this;
        }
        bool operator!=(const Iterator& o) const { return at != o.at; }
    };
    Iterator begin() const {
        Iterator it{all.begin(), all.end(), layerMask};
        // The first entry may be on an unwanted layer too.
        it.Skip();
        return it;
    }
    Iterator end() const { return {all.end(), all.end(), layerMask}; }
};

}  // namespace

float RenderRegistry::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                              uint32_t layerMask, const Transform* skip) const {
    // Every shape the ray can hit meets the box around the ray.
    const glm::vec3 end = origin + direction * maxDistance;
    const glm::vec3 lo = glm::min(origin, end), hi = glm::max(origin, end);
    return NearestHit(OnLayersOf{Near({(lo + hi) * 0.5f, (hi - lo) * 0.5f}), layerMask}, origin, direction,
                      maxDistance, skip);
}

std::vector<const MeshRenderer*> RenderRegistry::ShapesMeeting(const Bounds& region,
                                                               uint32_t layerMask) const {
    std::vector<const MeshRenderer*> out;
    // Near may return extra shapes, so each box is tested exactly. Copying the pointers lets the
    // result outlive the next Near call.
    for (const MeshRenderer* r : OnLayersOf{Near(region), layerMask})
        if (r->bounds().Intersects(region)) out.push_back(r);
    return out;
}

float RenderRegistry::Raycast(const std::vector<const MeshRenderer*>& among, const glm::vec3& origin,
                              const glm::vec3& direction, float maxDistance, const Transform* skip) {
    // Layers and visibility are not checked again here; `among` must already be filtered, and its
    // shapes must still exist.
    return NearestHit(among, origin, direction, maxDistance, skip);
}

Camera* RenderRegistry::ActiveCamera() const {
    Camera* best = nullptr;
    for (Camera* c : cameras_) {
        // Equal depths are settled by enableOrder_, not list position, because removals reorder
        // the list: at depth 0, order 5 beats order 3.
        if (!best || c->depth > best->depth ||
            (c->depth == best->depth && c->enableOrder_ > best->enableOrder_))
            best = c;
    }
    return best;
}

DirectionalLight* RenderRegistry::ActiveLight() const {
    // A scene has one sun; taking the first keeps the choice stable while others come and go.
    return lights_.empty() ? nullptr : lights_.front();
}

}  // namespace eng

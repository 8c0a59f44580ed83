#include "engine/render/RenderRegistry.h"

#include <cassert>
#include <memory>
#include <unordered_map>

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

namespace {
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

RenderRegistry& RenderRegistry::Of(const Engine& engine) {
    auto& all = Registries();
    auto it = all.find(&engine);
    if (it == all.end())
        it = all.emplace(&engine, std::unique_ptr<RenderRegistry>(new RenderRegistry(&engine))).first;
    return *it->second;
}

const RenderRegistry* RenderRegistry::Find(const Engine& engine) {
    auto& all = Registries();
    auto it = all.find(&engine);
    return it == all.end() ? nullptr : it->second.get();
}

void RenderRegistry::DropIfEmpty() {
    if (renderers_.empty() && cameras_.empty() && lights_.empty())
        Registries().erase(engine_);  // deletes this
}

void RenderRegistry::Add(MeshRenderer& r) { AddIndexed(renderers_, r, r.registryIndex_); }
void RenderRegistry::Add(Camera& c) {
    AddIndexed(cameras_, c, c.registryIndex_);
    c.enableOrder_ = ++enableCounter_;
}
void RenderRegistry::Add(DirectionalLight& l) { AddIndexed(lights_, l, l.registryIndex_); }

void RenderRegistry::Remove(MeshRenderer& r) {
    if (r.registryIndex_ < 0) return;
    assert(renderers_[r.registryIndex_] == &r);
    renderers_[r.registryIndex_] = renderers_.back();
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

Camera* RenderRegistry::ActiveCamera() const {
    Camera* best = nullptr;
    for (Camera* c : cameras_) {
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

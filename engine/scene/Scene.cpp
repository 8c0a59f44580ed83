#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/routine/RoutineScheduler.h"

namespace eng {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Every component hears OnDisable and OnDestroy while all objects still exist.
    std::vector<GameObject*> all;
    for (auto& o : objects_) all.push_back(o.get());
    DestroyNow(all);
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& go = *objects_.back();
    if (parent) {
        // A new object has no components yet, so activation needs no callbacks here.
        go.transform_.parent_ = parent;
        parent->children_.push_back(&go.transform_);
    }
    return go;
}

void Scene::RegisterComponent(Component& c) { components_.push_back(&c); }
void Scene::QueueAwake(Component& c) { pendingAwake_.emplace_back(&c); }

void Scene::EndConstruction() {
    if (constructionDepth_ == 0 || --constructionDepth_ > 0) return;
    auto pending = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (auto& h : pending) {
        Component* c = h.get();
        if (!c || !c->owner_->activeInHierarchy()) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
    }
    for (auto& h : pending) {
        Component* c = h.get();
        if (!c || !c->owner_->activeInHierarchy()) continue;
        if (c->enabled_ && !c->enableCalled_) {
            c->enableCalled_ = true;
            c->OnEnable();
        }
    }
}

void Scene::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (auto* child : root.transform_.children()) CollectSubtree(child->gameObject(), out);
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    bool was = object.activeInHierarchy();
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    if (was) object.PropagateActivation(false);
    for (auto* o : subtree) o->destroyPending_ = true;
    pendingDestroy_.push_back(&object);
}

void Scene::DestroyImmediate(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    object.transform_.DetachFromParent();
    DestroyNow(subtree);
}

void Scene::DestroyNow(std::vector<GameObject*>& subtree) {
    for (auto* o : subtree) {
        for (auto& c : o->components_) {
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
        }
    }
    for (auto* o : subtree) {
        o->destroyPending_ = true;
        for (auto& c : o->components_) {
            engine_.routines().StopOwner(*c);
            if (c->awoken_) c->OnDestroy();
        }
    }
    for (auto* o : subtree) {
        for (auto& c : o->components_) c->MarkDead();
        o->MarkDead();
    }
    // One pass each over the lists (a whole scene's teardown must not be quadratic).
    for (auto& c : components_)
        if (c && !c->IsAlive()) c = nullptr;
    // Free the memory last, after every handler has run.
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& p) { return !p->IsAlive(); }),
                   objects_.end());
    if (!iterating_) components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
}

void Scene::FlushDestroyed() {
    while (!pendingDestroy_.empty()) {
        auto roots = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto* root : roots) {
            std::vector<GameObject*> subtree;
            CollectSubtree(*root, subtree);
            root->transform_.DetachFromParent();
            DestroyNow(subtree);
        }
    }
}

GameObject* Scene::Find(const std::string& name) const {
    for (auto& o : objects_)
        if (o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform_.parent() && !o->destroyPending_) out.push_back(o.get());
    return out;
}

namespace {
template <class F>
void ForEachLive(std::vector<Component*>& list, bool& iterating, F&& f) {
    iterating = true;
    size_t n = list.size();  // components added during the phase wait for the next one
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c) f(*c);
    }
    iterating = false;
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}
}  // namespace

void Scene::RunFixedUpdate() {
    ForEachLive(components_, iterating_, [](Component& c) {
        if ((c.phases_ & Component::kFixedPhase) && c.started_ && c.isActiveAndEnabled()) c.FixedUpdate();
    });
}

void Scene::RunStart() {
    ForEachLive(components_, iterating_, [](Component& c) {
        if (!c.started_ && c.awoken_ && c.isActiveAndEnabled()) {
            c.started_ = true;
            c.Start();
        }
    });
}

void Scene::RunUpdate() {
    ForEachLive(components_, iterating_, [](Component& c) {
        if ((c.phases_ & Component::kUpdatePhase) && c.started_ && c.isActiveAndEnabled()) c.Update();
    });
}

void Scene::RunLateUpdate() {
    ForEachLive(components_, iterating_, [](Component& c) {
        if ((c.phases_ & Component::kLatePhase) && c.started_ && c.isActiveAndEnabled()) c.LateUpdate();
    });
}

void Scene::MoveObjectTo(GameObject& root, Scene& other) {
    if (&other == this) return;
    root.transform_.DetachFromParent();
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (auto* o : subtree) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [o](auto& p) { return p.get() == o; });
        if (it == objects_.end()) continue;
        other.objects_.push_back(std::move(*it));
        objects_.erase(it);
        o->scene_ = &other;
        for (auto& c : o->components_) {
            auto ct = std::find(components_.begin(), components_.end(), c.get());
            if (ct != components_.end()) *ct = nullptr;
            // Keep the other scene's list in creation order.
            auto pos = std::upper_bound(other.components_.begin(), other.components_.end(), c.get(),
                                        [](Component* a, Component* b) {
                                            return b && a->InstanceId() < b->InstanceId();
                                        });
            other.components_.insert(pos, c.get());
        }
    }
    if (!iterating_) components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
}

}  // namespace eng

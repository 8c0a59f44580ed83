#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/routine/internal/RoutineScheduler.h"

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
        go.RefreshActive();
    }
    return go;
}

namespace {
// Creation order, nulls last.
bool Earlier(const Component* a, const Component* b) {
    return a && (!b || a->InstanceId() < b->InstanceId());
}
}  // namespace

void Scene::RegisterComponent(Component& c) { lastRegistered_ = std::max(lastRegistered_, c.InstanceId()); }

void Scene::Awoken(Component& c) {
    auto& list = phases_[kStartList];
    if (!list.empty() && !Earlier(list.back(), &c)) startSorted_ = false;
    list.push_back(&c);
    c.listed_ |= Component::kStartListed;
    startGrew_ = true;
}

unsigned Scene::ListBit(int list) {
    return list == kFixedList    ? Component::kFixedPhase
           : list == kUpdateList ? Component::kUpdatePhase
           : list == kLateList   ? Component::kLatePhase
                                 : 0;
}

// Inserts in creation order, searching from the end: components that start or show late are mostly new.
void Scene::List(Component& c, int list) {
    c.listed_ |= ListBit(list);
    auto& v = phases_[list];
    auto pos = v.end();
    while (pos != v.begin() && !Earlier(*(pos - 1), &c)) --pos;
    v.insert(pos, &c);
    if (list == running_) relisted_ = true;
}

void Scene::Started(Component& c) {
    for (int k = kFixedList; k < kPhaseLists; ++k) List(c, k);
}

void Scene::Relist(Component& c) {
    if (!c.isActiveAndEnabled()) return;
    if (!c.started_) {
        // Awoken, then dropped from the start list while hidden or disabled: it waits to start again.
        if (c.awoken_ && !(c.listed_ & Component::kStartListed)) Awoken(c);
        return;
    }
    for (int k = kFixedList; k < kPhaseLists; ++k)
        if ((c.phases_ & ListBit(k)) && !(c.listed_ & ListBit(k))) List(c, k);
}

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
            c->owner_->scene_->Awoken(*c);  // an earlier Awake may have moved it to another scene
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
    for (auto* o : subtree) {
        o->destroyPending_ = true;
        o->activeInHierarchy_ = false;
    }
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
    for (auto& list : phases_)
        for (auto& c : list)
            if (c && !c->IsAlive()) c = nullptr;
    // Free the memory last, after every handler has run.
    objects_.erase(
        std::remove_if(objects_.begin(), objects_.end(), [](const auto& p) { return !p->IsAlive(); }),
        objects_.end());
    if (!iterating_) CompactPhases();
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

void Scene::CompactPhases() {
    for (auto& list : phases_) list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

// Runs one phase over its list in creation order, as a walk over all components would: one shown or
// enabled during the walk runs in it if it comes later in creation order. A hidden or disabled component
// leaves the list until it shows again (Relist); one whose base version of the phase ran leaves it for
// good. Handlers may destroy components: their entries turn null before the memory goes.
template <class Call>
void Scene::RunPhase(PhaseList which, Call&& call) {
    std::vector<Component*>& list = phases_[which];
    const unsigned bit = ListBit(which);
    iterating_ = true;
    running_ = which;
    relisted_ = false;
    uint64_t reached = 0;  // InstanceId of the last component whose turn came
    auto drop = [&](size_t i) {
        list[i]->listed_ &= ~bit;
        list[i] = nullptr;
    };
    size_t i = 0;
    while (i < list.size()) {
        Component* c = list[i];
        if (!c || c->InstanceId() <= reached) {
            ++i;
            continue;
        }
        reached = c->InstanceId();
        if (!c->isActiveAndEnabled()) {
            drop(i++);
            continue;
        }
        call(*c);
        if (relisted_) {  // entries moved: go on after the last turn
            relisted_ = false;
            i = static_cast<size_t>(std::find(list.begin(), list.end(), c) - list.begin());
            if (i == list.size()) {  // destroyed or moved away during its turn
                i = 0;
                continue;  // the id check skips everything up to `reached`
            }
        }
        if (list[i] == c && !(c->phases_ & bit)) drop(i);  // null when it destroyed itself: not touched
        ++i;
    }
    running_ = kPhaseLists;
    iterating_ = false;
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

void Scene::RunFixedUpdate() {
    RunPhase(kFixedList, [](Component& c) { c.FixedUpdate(); });
}

// Starts, in creation order, every awoken component that is active and enabled when the pass reaches its
// place, like a walk over all components would: one that a Start shows or wakes starts in this pass if it
// comes later in creation order, else in the next; components created during the pass wait for the next.
void Scene::RunStart() {
    auto& list = phases_[kStartList];
    if (!startSorted_) {
        std::sort(list.begin(), list.end(), Earlier);
        startSorted_ = true;
    }
    const uint64_t limit = lastRegistered_;
    uint64_t reached = 0;
    bool grew = false;
    startGrew_ = false;
    iterating_ = true;
    for (size_t i = 0; i < list.size(); ++i) {
        if (startGrew_) {  // put those woken by the last Start in place among the rest of the pass
            startGrew_ = false;
            grew = true;
            std::sort(list.begin() + static_cast<std::ptrdiff_t>(i), list.end(), Earlier);
        }
        Component* c = list[i];
        if (!c) continue;
        const uint64_t id = c->InstanceId();
        if (id < reached || id > limit) continue;
        reached = id;
        if (c->started_) {
            list[i] = nullptr;
            continue;
        }
        // Hidden or disabled at its turn: it leaves the list (most of a scene's awoken components wait on
        // hidden models) and comes back when it shows or is enabled (Relist), in time for this pass if its
        // turn has not come yet, as if it had stayed.
        list[i] = nullptr;
        c->listed_ &= ~Component::kStartListed;
        if (!c->isActiveAndEnabled()) continue;
        c->started_ = true;
        Started(*c);
        c->Start();
    }
    iterating_ = false;
    if (grew || startGrew_) startSorted_ = false;
    startGrew_ = false;
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

void Scene::RunUpdate() {
    RunPhase(kUpdateList, [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdate() {
    RunPhase(kLateList, [](Component& c) { c.LateUpdate(); });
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
        other.startSorted_ = false;
        for (auto& c : o->components_) {
            other.lastRegistered_ = std::max(other.lastRegistered_, c->InstanceId());
            for (int k = 0; k < kPhaseLists; ++k) {
                auto& from = phases_[k];
                auto ct = std::find(from.begin(), from.end(), c.get());
                if (ct == from.end()) continue;
                *ct = nullptr;
                // Keep the other scene's list in creation order.
                auto& to = other.phases_[k];
                to.insert(std::upper_bound(to.begin(), to.end(), c.get(), Earlier), c.get());
            }
        }
    }
    if (!iterating_) CompactPhases();
}

}  // namespace eng

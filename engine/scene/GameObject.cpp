/*
 * Keeps the effective active state of an object tree and drives the Awake, OnEnable and OnDisable
 * hooks from it. A change runs in two passes: RefreshActive first updates the flags of the
 * subtree, then PropagateActivation walks it and calls the hooks, so handlers see settled flags.
 * The awoken_ and enableCalled_ flags keep a hook from running twice when handlers show, hide or
 * add things midway.
 */
#include "engine/scene/GameObject.h"

#include "engine/app/Engine.h"
#include "engine/routine/internal/RoutineScheduler.h"
#include "engine/scene/Scene.h"

namespace eng {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() { MarkDead(); }

void GameObject::RefreshActive() {
    const Transform* parent = transform_.parent();
    const bool now = !destroyPending_ && activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // the subtree below follows this one, so it is right too
    activeInHierarchy_ = now;
    if (now)
        for (auto& c : components_) scene_->Relist(*c);
    for (auto* child : transform_.children()) child->gameObject().RefreshActive();
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    // Read before the refresh, to compare after it. Under a hidden parent both values are false,
    // so only activeSelf_ changes and no hook runs.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    RefreshActive();
    OnHierarchyChanged(was);
}

void GameObject::OnHierarchyChanged(bool wasActiveInHierarchy) {
    bool now = activeInHierarchy();
    if (now != wasActiveInHierarchy) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
    if (nowActive)
        ActivateComponents();
    else
        DeactivateComponents();
    // Copy: handlers may reparent children.
    auto kids = transform_.children();
    for (auto* child : kids) {
        GameObject& go = child->gameObject();
        // Skips children hidden by themselves, whose state did not change, and those a handler has
        // meanwhile moved or switched to the other state.
        if (go.activeSelf_ && go.activeInHierarchy() == nowActive) go.PropagateActivation(nowActive);
    }
}

void GameObject::ActivateComponents() {
    if (scene_->InConstruction()) return;  // EndConstruction wakes them
    // Indexed because Awake or OnEnable may add components and reallocate the vector.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!activeInHierarchy()) return;  // a handler hid us again
        if (!c->awoken_) {
            c->awoken_ = true;
            scene_->Awoken(*c);
            c->Awake();
        }
        // Checked again since Awake may have disabled the component, hidden the object or already
        // caused OnEnable.
        if (c->enabled_ && !c->enableCalled_ && activeInHierarchy()) {
            c->enableCalled_ = true;
            c->OnEnable();
        }
    }
}

void GameObject::DeactivateComponents() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
        // Runs for disabled components too, since setEnabled itself stops no routines.
        scene_->engine().routines().StopOwner(*c);
    }
}

Component& GameObject::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.owner_ = this;
    components_.push_back(std::move(c));
    scene_->RegisterComponent(ref);
    // On an inactive object outside construction nothing runs here; Awake waits until
    // ActivateComponents first reaches the component.
    if (scene_->InConstruction()) {
        scene_->QueueAwake(ref);
    } else if (activeInHierarchy()) {
        ref.awoken_ = true;
        scene_->Awoken(ref);
        ref.Awake();
        if (ref.enabled_ && !ref.enableCalled_ && activeInHierarchy()) {
            ref.enableCalled_ = true;
            ref.OnEnable();
        }
    }
    return ref;
}

void GameObject::SendMessage(const std::string& name) {
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->CallOperation(name);
}

}  // namespace eng

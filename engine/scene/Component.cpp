/*
 * Switches a component on and off and forwards its delayed calls and routines. Operations are kept
 * by name here, while timing is left to the engine's RoutineScheduler, which comes back through
 * CallOperation when a delayed call is due.
 */
#include "engine/scene/Component.h"

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/routine/internal/RoutineScheduler.h"
#include "engine/scene/Scene.h"

namespace eng {

Component::~Component() { MarkDead(); }

// These go through owner_, which is null until GameObject::Attach sets it, so a component's
// constructor must not use them.
Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->scene().engine(); }

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled_) owner_->scene().Relist(*this);
    // Before Awake or while hidden no hook runs; GameObject::ActivateComponents calls OnEnable
    // later. Below, enableCalled_ changes before the hook, so a setEnabled call inside it sees the
    // right state.
    if (!awoken_ || !owner_->activeInHierarchy()) return;
    if (enabled_ && !enableCalled_) {
        enableCalled_ = true;
        OnEnable();
    } else if (!enabled_ && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

void Component::RegisterOperation(const std::string& name, std::function<void()> op) {
    operations_[name] = std::move(op);
}

bool Component::CallOperation(const std::string& name) {
    auto it = operations_.find(name);
    if (it == operations_.end()) return false;
    auto op = it->second;  // the operation may re-register itself
    op();
    return true;
}

void Component::Invoke(const std::string& name, float seconds) {
    // An unknown name is still queued: it is looked up again when due, so registering it in the
    // meantime is enough.
    if (!HasOperation(name)) Log::Warning("Invoke: no operation \"" + name + "\" on " + owner_->name());
    engine().routines().Invoke(*this, name, seconds);
}
void Component::CancelInvoke() { engine().routines().CancelInvoke(*this); }
void Component::CancelInvoke(const std::string& name) { engine().routines().CancelInvoke(*this, name); }
bool Component::IsInvoking(const std::string& name) const {
    return engine().routines().IsInvoking(*this, name);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return engine().routines().Start(*this, std::move(routine));
}
void Component::StopRoutine(const RoutineHandle& handle) { engine().routines().Stop(handle); }
void Component::StopAllRoutines() { engine().routines().StopOwner(*this); }

}  // namespace eng

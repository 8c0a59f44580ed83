#pragma once
// Component: behaviour attached to a GameObject, with the engine's lifecycle hooks. Owned by its GameObject.
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

namespace eng {

class GameObject;
class Transform;
class Scene;
class Engine;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    // A disabled component gets no Update/FixedUpdate/LateUpdate and no Start until enabled.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;  // inline below: every phase asks it of every listed component

    template <class T>
    T* GetComponent() const;

    // Lifecycle, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions mark the component as not needing that phase, so the scene skips it from then on
    // (hundreds of colliders and zones cost nothing per step). Overrides must not call them.
    virtual void FixedUpdate() { phases_ &= ~kFixedPhase; }
    virtual void Update() { phases_ &= ~kUpdatePhase; }
    virtual void LateUpdate() { phases_ &= ~kLatePhase; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics events; `other` is the object on the other side (its collider's object).
    virtual void OnTriggerEnter(GameObject& other) { (void)other; }
    virtual void OnTriggerExit(GameObject& other) { (void)other; }
    virtual void OnCollisionEnter(GameObject& other) { (void)other; }

    // Operations by name: targets of Invoke, animation events and SendMessage.
    void RegisterOperation(const std::string& name, std::function<void()> op);
    bool HasOperation(const std::string& name) const { return operations_.count(name) != 0; }
    // Runs the operation; returns false when none is registered under that name.
    bool CallOperation(const std::string& name);

    // Delayed call of a registered operation after `seconds` of scaled time. Survives StopAllRoutines and
    // hiding the object; dropped when the component is destroyed.
    void Invoke(const std::string& name, float seconds);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

    // Routines run until their first wait at once, then resume as the frame order says.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

private:
    friend class GameObject;
    friend class Scene;

    static constexpr unsigned kFixedPhase = 1, kUpdatePhase = 2, kLatePhase = 4;
    static constexpr unsigned kStartListed = 8;  // in listed_: its scene's start list holds it
    GameObject* owner_ = nullptr;
    unsigned phases_ = kFixedPhase | kUpdatePhase | kLatePhase;
    unsigned listed_ = 0;  // the phases whose scene list holds it (started, shown and enabled when listed)
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
    std::unordered_map<std::string, std::function<void()>> operations_;
};

}  // namespace eng

#include "engine/scene/GameObject.h"

template <class T>
T* eng::Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

inline bool eng::Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

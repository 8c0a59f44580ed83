#pragma once
// Scene: owns a set of GameObjects and runs their components' lifecycle in creation order.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace eng {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Engine& engine() const { return engine_; }

    // Creates an object (active) under `parent`, or at the root. The scene owns it.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Destroys the object and its subtree at the end of the frame; it is inactive from now on.
    void Destroy(GameObject& object);
    // Destroys at once (scene teardown and tests). Prefer Destroy during a frame.
    void DestroyImmediate(GameObject& object);

    // While a construction is under way, Awake/OnEnable of new components wait until it ends, so that
    // the builder can wire references first (like objects loaded from a scene file).
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();
    bool InConstruction() const { return constructionDepth_ > 0; }

    // Lookups. Find returns the first active object with that name; FindWithTag all active ones.
    GameObject* Find(const std::string& name) const;
    std::vector<GameObject*> FindWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    std::vector<GameObject*> RootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Frame phases, called by the engine.
    void RunFixedUpdate();
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();

    // Moves an object (a root) and its subtree into another scene; used for survivors of scene loads.
    void MoveObjectTo(GameObject& root, Scene& other);

private:
    friend class GameObject;
    friend class Component;
    enum PhaseList { kStartList, kFixedList, kUpdateList, kLateList, kPhaseLists };
    void RegisterComponent(Component& c);
    void QueueAwake(Component& c);
    // Called as a component's Awake is about to run: from now on it waits to start.
    void Awoken(Component& c);
    // Called as a component starts: from now on the phases run it.
    void Started(Component& c);
    // Called as a component shows or is enabled: a started one that a phase dropped while it was hidden
    // or disabled goes back to that phase's list.
    void Relist(Component& c);
    void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);
    void DestroyNow(std::vector<GameObject*>& subtree);
    void CompactPhases();
    // Puts a component into an update list (creation order) and marks it listed there.
    void List(Component& c, int list);
    static unsigned ListBit(int list);
    template <class Call>
    void RunPhase(PhaseList which, Call&& call);

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Per phase, in creation order, the components that can need it, so that a step touches only those:
    // the start list holds awoken components that have not started and were not found hidden or disabled
    // at their last turn (most of a scene's components sit on hidden objects that never woke); a started
    // component joins the three update lists, leaves one once the base version of that phase ran (it does not
    // override it), and leaves them while it is hidden or disabled. Nulls (destroyed, or moved to another
    // scene) are compacted out between phases.
    std::vector<Component*> phases_[kPhaseLists];
    int running_ = kPhaseLists;    // the update list a phase is walking, if any
    bool relisted_ = false;        // a component went back to that list during the walk
    bool startSorted_ = true;      // the start list is in creation order
    bool startGrew_ = false;       // components woke during the start pass
    uint64_t lastRegistered_ = 0;  // InstanceId of the newest component of this scene
    std::vector<Handle<Component>> pendingAwake_;
    std::vector<GameObject*> pendingDestroy_;
    int constructionDepth_ = 0;
    bool iterating_ = false;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (auto& o : objects_) {
        if (o->IsDestroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& o : objects_) {
        if (o->IsDestroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (auto* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

}  // namespace eng

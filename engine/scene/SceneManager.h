#pragma once
// SceneManager: scenes registered by name and build index, loaded at the next frame's start (or in the
// background with activation held back), plus the scene of objects that survive loads. Owned by Engine.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace eng {

class Engine;

// Progress of a background load. Activation waits until allowSceneActivation is true.
struct AsyncOperation {
    bool allowSceneActivation = true;
    float progress = 0;  // 0.9 once built and waiting for activation, 1 when done
    bool isDone = false;
};

class SceneManager {
public:
    // Builds the scene's objects; runs inside a construction, so Awake comes after wiring.
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // Build indices follow registration order, from 0.
    void Register(const std::string& name, Builder builder);
    int sceneCount() const { return static_cast<int>(registry_.size()); }
    int BuildIndexOf(const std::string& name) const;  // -1 if unknown

    // Replace the active scene at the start of the next frame: the old one is destroyed, then the new one is
    // built and wakes. Unknown names are logged and ignored. A background load builds the new scene while
    // the old one still runs, and destroys the old one when it activates the new.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    Scene* activeScene() const { return active_.get(); }
    Scene& persistentScene() { return *persistent_; }
    // The object (moved to the root) survives every later scene load.
    void DontDestroyOnLoad(GameObject& object);

    // Frame phase 1: applies a pending load or activates a finished background load.
    void ApplyPending();
    // All live scenes in update order: survivors first, then the active scene. A copy (without an
    // allocation: it is asked for several times a frame), so a load during a walk over it changes nothing.
    struct LiveScenes {
        Scene* scenes[2] = {};
        size_t count = 0;
        Scene* const* begin() const { return scenes; }
        Scene* const* end() const { return scenes + count; }
        size_t size() const { return count; }
        Scene* operator[](size_t i) const { return scenes[i]; }
    };
    LiveScenes liveScenes() const;
    // Tears everything down (engine shutdown).
    void UnloadAll();

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    struct Pending {
        int index = -1;
        std::shared_ptr<AsyncOperation> op;
        std::unique_ptr<Scene> staged;
    };
    void Request(int index, std::shared_ptr<AsyncOperation> op);
    std::unique_ptr<Scene> Build(int index);
    void Activate(std::unique_ptr<Scene> scene);

    Engine& engine_;
    std::vector<Entry> registry_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::vector<Pending> pending_;
};

}  // namespace eng

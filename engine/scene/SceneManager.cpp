/*
 * Keeps the registered scene builders, the active scene and a persistent scene, and switches
 * between scenes. Load calls only queue a request; ApplyPending carries it out, so the running
 * scene stays in place until then. A request without an AsyncOperation is a plain load, and that
 * difference picks the path ApplyPending takes. Objects moved to the persistent scene outlast
 * these switches.
 */
#include "engine/scene/SceneManager.h"

#include "engine/app/Log.h"

namespace eng {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>(engine, "DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::UnloadAll() {
    pending_.clear();
    active_.reset();
    persistent_.reset();
}

void SceneManager::Register(const std::string& name, Builder builder) {
    registry_.push_back({name, std::move(builder)});
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    // The build index is the position in registration order. With a duplicate name the earliest
    // entry is found, and the later one can be loaded by index only.
    for (size_t i = 0; i < registry_.size(); ++i)
        if (registry_[i].name == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(const std::string& name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("scene \"" + name + "\" is not registered");
        return;
    }
    Request(index, nullptr);
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    Request(buildIndex, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("scene \"" + name + "\" is not registered");
        return op;
    }
    Request(index, op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        return op;
    }
    Request(buildIndex, op);
    return op;
}

void SceneManager::Request(int index, std::shared_ptr<AsyncOperation> op) {
    Pending p;
    p.index = index;
    p.op = std::move(op);
    pending_.push_back(std::move(p));
}

std::unique_ptr<Scene> SceneManager::Build(int index) {
    auto scene = std::make_unique<Scene>(engine_, registry_[static_cast<size_t>(index)].name, index);
    scene->BeginConstruction();
    registry_[static_cast<size_t>(index)].builder(*scene);
    return scene;  // construction stays open until activation
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    active_.reset();  // the old scene's OnDestroy runs before the new one wakes
    active_ = std::move(scene);
    active_->EndConstruction();
}

void SceneManager::ApplyPending() {
    if (pending_.empty()) return;
    // A plain load supersedes everything asked for before it.
    for (size_t i = pending_.size(); i-- > 0;) {
        // Searching from the back finds the newest plain load. With async 2, plain 0, plain 3,
        // async 4 queued, it stops at i = 2, drops the first three entries and loads scene 3;
        // async 4 stays for a later call.
        if (!pending_[i].op) {
            int index = pending_[i].index;
            pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(i) + 1);
            // The old scene goes before the new one is built, so that the two never take memory together
            // (its OnDestroy ran before the new scene woke in any case).
            active_.reset();
            Activate(Build(index));
            return;
        }
    }
    // Async requests are served one at a time: a front entry that may not activate yet holds back
    // those behind it. It is built once and then kept staged, with progress at 0.9.
    Pending& p = pending_.front();
    if (!p.staged) {
        p.staged = Build(p.index);
        p.op->progress = 0.9f;
    }
    if (p.op->allowSceneActivation) {
        // The operation and scene are taken out first because erasing the entry ends the life of
        // p. Activate comes after that, as the handlers it runs may queue new loads and change
        // pending_.
        auto op = p.op;
        auto staged = std::move(p.staged);
        pending_.erase(pending_.begin());
        Activate(std::move(staged));
        op->progress = 1.0f;
        op->isDone = true;
    }
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    // MoveObjectTo detaches what it is given from its parent, so the climb to the root keeps the
    // whole tree together.
    GameObject* root = &object;
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    if (&root->scene() == persistent_.get()) return;
    root->scene().MoveObjectTo(*root, *persistent_);
}

SceneManager::LiveScenes SceneManager::liveScenes() const {
    LiveScenes out;
    if (persistent_) out.scenes[out.count++] = persistent_.get();
    if (active_) out.scenes[out.count++] = active_.get();
    return out;
}

}  // namespace eng

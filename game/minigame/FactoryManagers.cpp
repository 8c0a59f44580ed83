/*
 * Keeps a single template holder alive between scenes and builds factories from it on request. The
 * first live instance claims ins in Awake, and a later one destroys its own object without
 * touching ins. Create returns nullptr on failure, so callers can carry on without the factory.
 */
#include "game/minigame/FactoryManagers.h"

#include <exception>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace sb {

FactoryManagers::~FactoryManagers() {
    // A duplicate being destroyed must not clear the pointer to the instance that stays.
    if (ins == this) ins = nullptr;
}

void FactoryManagers::Awake() {
    if (ins && ins != this && ins->IsAlive()) {
        // A later scene that builds its own keeps the first one.
        scene().Destroy(gameObject());
        return;
    }
    ins = this;
    engine().scenes().DontDestroyOnLoad(gameObject());
}

void FactoryManagers::OnDestroy() {
    if (ins == this) ins = nullptr;
}

eng::GameObject* FactoryManagers::Create(int id, eng::Scene& scene) const {
    if (id < 0 || id >= static_cast<int>(factorys.size()) || !factorys[static_cast<size_t>(id)]) {
        eng::Log::Error("FactoryManagers: no factory template " + std::to_string(id) + " (factorys has " +
                        std::to_string(factorys.size()) + ")");
        return nullptr;
    }
    scene.BeginConstruction();
    eng::GameObject* root = nullptr;
    // The exception is caught here so that EndConstruction still runs to close the
    // BeginConstruction above; root is then still nullptr.
    try {
        root = &factorys[static_cast<size_t>(id)](scene, nullptr);
    } catch (const std::exception& e) {
        eng::Log::Error("FactoryManagers: factory " + std::to_string(id) +
                        " could not be built: " + e.what());
    }
    scene.EndConstruction();
    return root;
}

}  // namespace sb

/*
 * Publishes the component as the shared instance on awake, keeps a callable that builds the
 * waypoint tree, and marks its object to outlive scene changes. A missing template only logs a
 * warning and leaves Waypoint empty.
 */
#include "game/core/MapManager.h"

#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/scene/SceneManager.h"

namespace sb {

namespace {
const char* kWaypointPath = "Waypoint_Manager";
}

MapManager::~MapManager() {
    // Another instance may have taken the pointer since, so only the current holder clears it.
    if (Instance == this) Instance = nullptr;
}

void MapManager::Awake() {
    Instance = this;
    eng::Resources& resources = engine().resources();
    if (resources.Has(kWaypointPath)) {
        // Resources hands out templates only through Instantiate, so the loaded template forwards to it.
        Waypoint = [&resources](eng::Scene& scene, eng::Transform* parent) -> eng::GameObject& {
            eng::GameObject* root = resources.Instantiate(kWaypointPath, scene, parent);
            // The template returns a reference, so a failed build has to throw.
            if (!root) throw std::runtime_error(resources.lastError());
            return *root;
        };
    } else {
        eng::Log::Warning(std::string("MapManager: no resource template \"") + kWaypointPath + "\"");
    }
    engine().scenes().DontDestroyOnLoad(gameObject());
}

void MapManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace sb

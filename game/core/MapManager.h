#pragma once
// MapManager: keeps the waypoint content's template ("Waypoint_Manager") loaded across scene loads. Its
// object survives scene loads. The template is a callable copy; instantiating it builds a fresh tree.
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Resources.h"

namespace sb {

class MapManager : public eng::Component {
public:
    // The instance; set when it awakes, cleared when it is destroyed.
    inline static MapManager* Instance = nullptr;

    std::vector<eng::GameObject*> Maps;  // content references, never set by the game
    eng::GameObject* Nui = nullptr;
    // The template at "Waypoint_Manager", loaded (not instantiated) on awake; empty if there is none.
    std::optional<eng::Resources::Template> Waypoint;

    ~MapManager() override;
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace sb

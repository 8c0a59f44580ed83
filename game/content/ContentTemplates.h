#pragma once
// ContentTemplates: registers the race content with the engine's Resources: "Nui" (the scenery),
// "Waypoint_Manager" (a PoolLevel with one hidden path set per level file) and, through a provider,
// "Level/Level N" (the track of resources/Level/Level N.json) for any N >= 1. Broken content makes the
// template throw std::runtime_error naming the file and element; Resources::Instantiate reports it.
#include <optional>
#include <string>

#include "game/content/track/TrackHooks.h"

namespace eng {
class GameObject;
class Resources;
class Scene;
class Transform;
}  // namespace eng

namespace sb {

class ContentTemplates {
public:
    static constexpr const char* kScenery = "Nui";
    static constexpr const char* kWaypoints = "Waypoint_Manager";
    static constexpr const char* kLevelPrefix = "Level/Level ";

    // `resources` must outlive the registered templates (the engine owns both).
    static void Register(eng::Resources& resources, TrackHooks hooks = {});

    // N of "Level/Level N" (decimal, no sign or leading zero, N >= 1), or nullopt.
    static std::optional<int> LevelNumberOf(const std::string& path);
    // How many template levels there are: level files "Level/Level 1.json", "Level 2.json" … without a gap.
    static int LevelCount(const eng::Resources& resources);

    // The builders behind the templates.
    static eng::GameObject& BuildScenery(eng::Scene& scene, eng::Transform* parent);
    static eng::GameObject& BuildWaypoints(const eng::Resources& resources, const TrackHooks& hooks,
                                           eng::Scene& scene, eng::Transform* parent);
    static eng::GameObject& BuildLevel(const eng::Resources& resources, const TrackHooks& hooks, int n,
                                       eng::Scene& scene, eng::Transform* parent);
};

}  // namespace sb

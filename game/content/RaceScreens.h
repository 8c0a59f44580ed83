#pragma once
// RaceScreens: builds the race scene's screen canvas and its CanvaManagers: the start screen (level label,
// coin counter, the pictures of the three vehicle buttons, the upgrade buttons), the in-race HUD, the lose
// panel and the lucky panel. The objects belong to the scene.
namespace eng {
class Scene;
}

namespace sb {

class CanvaManagers;

class RaceScreens {
public:
    static CanvaManagers& Create(eng::Scene& scene);
};

}  // namespace sb

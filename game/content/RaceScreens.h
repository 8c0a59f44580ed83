#pragma once
// RaceScreens: builds the race scene's screen canvas with its CanvaManagers, EventUi and SettingUi: the
// start screen (level label, coin counter, settings button, the upgrade offers, the start button), the
// in-race HUD (progress bars, replay button, count-down, the vehicle buttons with their reels and
// cool-down overlays), the lose panel, the lucky panel with its wheel and the settings panel. The objects
// belong to the scene.
namespace eng {
class Scene;
}

namespace sb {

class CanvaManagers;
class GameController;
class InforPlayer;
class MoveController;

class RaceScreens {
public:
    static CanvaManagers& Create(eng::Scene& scene, MoveController& player, InforPlayer& info,
                                 GameController& controller);
};

}  // namespace sb

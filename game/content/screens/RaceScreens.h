#pragma once
// RaceScreens: builds the race scene's screen canvas with its CanvaManagers, EventUi, SettingUi and
// UpdateVehicle: the start screen (level label, coin counter, settings button, the upgrade offers, the
// developer panel outside release builds, the start button), the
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
    // Whether this build carries the developer panel on the start screen (every build but a release one).
    static const bool kDevTools;

    static CanvaManagers& Create(eng::Scene& scene, MoveController& player, InforPlayer& info,
                                 GameController& controller);
};

}  // namespace sb

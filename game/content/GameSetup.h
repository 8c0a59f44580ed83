#pragma once
// GameSetup: starts the game on an engine: opens the saved progress in the data folder and commits its
// writes at the end of every frame, points the game's random helpers at the engine's Random, registers the
// content templates and the scenes ("Loading" at build index 0, "Playing" at 1) and loads "Loading"; closes
// the saved progress when it goes. Owns the upgrade levels of the app run. Used by the game executable, the
// tests and the simulator; it must not outlive the engine.
#include <memory>

#include "game/content/track/TrackHooks.h"

namespace eng {
class Engine;
}

namespace sb {

struct STO_InforVehiclePlayer;

class GameSetup {
public:
    explicit GameSetup(eng::Engine& engine, TrackHooks hooks = {});
    ~GameSetup();
    GameSetup(const GameSetup&) = delete;
    GameSetup& operator=(const GameSetup&) = delete;

    // The upgrade levels in memory, read from the saved progress at set-up.
    const std::shared_ptr<STO_InforVehiclePlayer>& upgrades() const { return upgrades_; }

private:
    eng::Engine& engine_;
    std::shared_ptr<STO_InforVehiclePlayer> upgrades_;
    int frameEndHook_ = 0;
};

}  // namespace sb

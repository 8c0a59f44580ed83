#pragma once
// PlayerPhase: what the player's racer is doing at one frame, as the simulator's policies and reports see it
// (on its path, stopped before a section, changing vehicle, in the air, flying, crossing water, knocked back,
// finished). Read in one place, ReadPlayerPhase, so that the driver and the policies never judge the
// racer's flags on their own.
#include <string>

namespace sb {
class EventUi;
class MoveController;
}  // namespace sb

namespace sb::sim {

enum class PlayerPhase { OnPath, Blocked, Transforming, Airborne, Flying, OnWater, KnockedBack, Finished };

// The phase of the player's racer now; `ui` (the HUD, may be null) tells whether a change is still under way.
PlayerPhase ReadPlayerPhase(const MoveController& player, const EventUi* ui);
// "onPath", "blocked", "transforming", "airborne", "flying", "onWater", "knockedBack", "finished".
std::string PhaseName(PlayerPhase phase);

}  // namespace sb::sim

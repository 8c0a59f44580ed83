#pragma once
// WatchedRacer: what the racer watchdog needs of a racer, the player's controller and each bot alike: its
// phase, its main path, whether its vehicle can move where it is, and the three ways out of a stall (rejoin
// the path ahead, be put back on it, get a vehicle that moves).
#include <limits>
#include <string>

#include "game/race/RacerPhase.h"

namespace eng {
class WaypointPath;
}

namespace sb {

class WatchedRacer {
public:
    virtual ~WatchedRacer() = default;

    virtual RacerPhase Phase() const = 0;
    // "player", "bot 2": how recovery lines name the racer.
    virtual std::string RacerName() const = 0;
    // The racer's main waypoint path (its lane); nullptr before the level gave it one.
    virtual const eng::WaypointPath* MainPath() const = 0;
    // The racer's own idea of the section it is on.
    virtual int Topography() const = 0;
    // The speed of the racer's vehicle on its topography: 0 when it cannot move there.
    virtual int VehicleSpeedHere() const = 0;
    // The racer has passed the zone shortly before the finish (the player's buttons are gone).
    virtual bool InFinishStretch() const = 0;
    // The z of the racer's finish line: a put-back ahead never places it past the line, which it would then
    // never cross. Unknown: +infinity.
    virtual float FinishZ() const { return std::numeric_limits<float>::infinity(); }
    // The racer gets itself out of most stands (a bot's progress checks and new draws): the watchdog gives
    // it longer before it steps in, and longer still while those choices keep coming.
    virtual bool ChoosesForItself() const = 0;
    // Seconds since the racer last chose a vehicle on its own (a large number when it never does).
    virtual float SecondsSinceOwnChoice() const = 0;

    // Rejoins the path at the nearest waypoint ahead the racer's own way; false when that was refused.
    virtual bool Rejoin() = 0;
    // Winds up every manoeuvre and places the racer on waypoint `index` of its main path, on `topography`.
    virtual void PutBack(int index, int topography) = 0;
    // The racer's vehicle cannot move where it stands and nobody will change it: a vehicle that moves.
    // Returns false when there is nothing to do (the player may still press a button).
    virtual bool Unblock() = 0;
};

}  // namespace sb

#include "tools/sim/PlayerPhase.h"

#include "game/core/VehicleId.h"
#include "game/player/MoveController.h"
#include "game/ui/EventUi.h"

namespace sb::sim {

// Derived from the racer's flags, most telling first: a finished racer may still be in the air, a knocked
// back one may be mid-change.
PlayerPhase ReadPlayerPhase(const MoveController& p, const EventUi* ui) {
    if (p.CheckWin || p.IsWin) return PlayerPhase::Finished;
    if (p.checkBalloon) return PlayerPhase::KnockedBack;
    if (ui && !ui->setClick) return PlayerPhase::Transforming;  // the change's cool-down covers its clip
    if (p.checkFly)
        return p.NewVehicle == VehicleId::Helicopter ? PlayerPhase::Flying : PlayerPhase::Airborne;
    if (p.checkCano) return PlayerPhase::OnWater;
    if (p.checkCar) return PlayerPhase::Blocked;
    return PlayerPhase::OnPath;
}

std::string PhaseName(PlayerPhase phase) {
    switch (phase) {
        case PlayerPhase::OnPath: return "onPath";
        case PlayerPhase::Blocked: return "blocked";
        case PlayerPhase::Transforming: return "transforming";
        case PlayerPhase::Airborne: return "airborne";
        case PlayerPhase::Flying: return "flying";
        case PlayerPhase::OnWater: return "onWater";
        case PlayerPhase::KnockedBack: return "knockedBack";
        case PlayerPhase::Finished: return "finished";
    }
    return "onPath";
}

}  // namespace sb::sim

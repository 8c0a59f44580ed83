/*
 * Folds the racer's own phase and the HUD's press state into the one phase RaceDriver hands its
 * policy each frame, and turns that phase into the text of the driver's debug line.
 */
#include "tools/sim/PlayerPhase.h"

#include "game/core/VehicleId.h"
#include "game/player/MoveController.h"
#include "game/ui/EventUi.h"

namespace sb::sim {

// The racer's own phase (MoveController::Phase), in the simulator's words; the HUD's cool-down after a
// press counts as the change under way, as it covers the change's clip.
PlayerPhase ReadPlayerPhase(const MoveController& p, const EventUi* ui) {
    const RacerPhase phase = p.Phase();
    if (phase == RacerPhase::Finished) return PlayerPhase::Finished;
    if (phase == RacerPhase::KnockedBack) return PlayerPhase::KnockedBack;
    // Tested before the switch, so a racer in the air during the cool-down reads as Transforming,
    // not Airborne; only Finished and KnockedBack outrank it. Without a HUD the racer's own phase
    // alone decides.
    if (phase == RacerPhase::Transforming || (ui && !ui->setClick)) return PlayerPhase::Transforming;
    switch (phase) {
        case RacerPhase::Jumping:
        case RacerPhase::Gliding:
            return PlayerPhase::Airborne;
        case RacerPhase::Flying:
            return PlayerPhase::Flying;
        case RacerPhase::OnWater:
            return PlayerPhase::OnWater;
        case RacerPhase::Blocked:
            return PlayerPhase::Blocked;
        default:
            return PlayerPhase::OnPath;
    }
}

std::string PhaseName(PlayerPhase phase) {
    switch (phase) {
        case PlayerPhase::OnPath:
            return "onPath";
        case PlayerPhase::Blocked:
            return "blocked";
        case PlayerPhase::Transforming:
            return "transforming";
        case PlayerPhase::Airborne:
            return "airborne";
        case PlayerPhase::Flying:
            return "flying";
        case PlayerPhase::OnWater:
            return "onWater";
        case PlayerPhase::KnockedBack:
            return "knockedBack";
        case PlayerPhase::Finished:
            return "finished";
    }
    // Reached only by a value outside the enum; having no default lets compilers warn when a new
    // phase lacks a name.
    return "onPath";
}

}  // namespace sb::sim

/*
 * Turns a racer's phase into report text and sorts phases into manoeuvres and the rest, keeping no
 * state.
 */
#include "game/race/RacerPhase.h"

namespace sb {

std::string_view RacerPhaseName(RacerPhase phase) {
    // Without a default label, compilers can warn when a new phase has no name here; a value
    // outside the enum falls through to "unknown".
    switch (phase) {
        case RacerPhase::Waiting:
            return "waiting";
        case RacerPhase::OnPath:
            return "on path";
        case RacerPhase::Blocked:
            return "blocked";
        case RacerPhase::Transforming:
            return "transforming";
        case RacerPhase::Jumping:
            return "jumping";
        case RacerPhase::Gliding:
            return "gliding";
        case RacerPhase::Flying:
            return "flying";
        case RacerPhase::OnWater:
            return "on water";
        case RacerPhase::KnockedBack:
            return "knocked back";
        case RacerPhase::Finished:
            return "finished";
    }
    return "unknown";
}

bool RacerPhaseIsManoeuvre(RacerPhase phase) {
    switch (phase) {
        case RacerPhase::Jumping:
        case RacerPhase::Gliding:
        case RacerPhase::Flying:
        case RacerPhase::OnWater:
        case RacerPhase::KnockedBack:
            return true;
        // A newly added phase counts as no manoeuvre until it is listed above.
        default:
            return false;
    }
}

}  // namespace sb

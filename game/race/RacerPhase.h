#pragma once
// RacerPhase: what a racer is doing right now, for the player and the bots alike. Each racer derives it
// from its own state in one place (MoveController::Phase, Bots::Phase); the HUD, the simulator, the racer
// watchdog and the tests read it instead of looking at the racers' flags.
#include <string_view>

namespace sb {

enum class RacerPhase {
    Waiting,       // at the start line, before the race starts
    OnPath,        // following its waypoint path
    Blocked,       // standing before a section its vehicle cannot pass
    Transforming,  // a vehicle change has been asked for and not applied yet
    Jumping,       // off the path on a jump, hop or straight move
    Gliding,       // on a glide (paraglider, fly path)
    Flying,        // on the helicopter: take-off, cruise, wall climb or the descent after it
    OnWater,       // carried across a lake or sea
    KnockedBack,   // pushed back by a balloon
    Finished,      // over the finish line
};

// The phase's name as logs and reports print it ("on path", "knocked back").
std::string_view RacerPhaseName(RacerPhase phase);

// The racer is off its path on a manoeuvre that ends by itself (jump, glide, flight, crossing, knock-back).
bool RacerPhaseIsManoeuvre(RacerPhase phase);

}  // namespace sb

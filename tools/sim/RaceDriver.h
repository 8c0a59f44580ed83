#pragma once
// RaceDriver: plays the race of the "Playing" scene as a player with a policy would: presses the start
// button, uses the vehicle buttons, watches the four racers (sections entered, vehicles taken, places and
// finish times), calls a racer stuck when it has not finished in time, and leaves the result screen.
#include <array>
#include <functional>
#include <string>

#include "tools/sim/RaceReport.h"

namespace sb {
class EventUi;
}

namespace sb::sim {

class SimPolicy;
class SimSession;

class RaceDriver {
public:
    RaceDriver(SimSession& session, SimPolicy& policy) : session_(session), policy_(policy) {}

    // From the loading (or just loaded) race scene to the moment every racer has finished and the result
    // screen is up, or the stuck time has run out. Fills level, racers, reward, result and timing fields.
    // Throws std::runtime_error when the race scene never opens or the race never starts.
    void Race(RaceReport& report);
    // Leaves the result screen as a player would: "No thanks" after a win, "Try again" after a loss; with
    // `video`, the panel's video instead (the lucky wheel's multiplier after a win, the next level after a
    // loss), falling back to those buttons when no video plays or it pays nothing. Returns the scene reached;
    // "" when there was no result screen.
    std::string LeaveResult(const RaceReport& report, bool video = false);

    // Game time at which the last race started.
    double raceStart() const { return raceStart_; }
    // What leaving the result screen should have paid into the mini-game money (0 for "Try again").
    int paid() const { return paid_; }
    // Whether the last LeaveResult left through a video.
    bool leftByVideo() const { return leftByVideo_; }

    // Runs on the start screen, with the level's button labels, before the start button is pressed.
    std::function<void(EventUi&, const std::array<std::string, 3>&)> beforeStart;

private:
    SimSession& session_;
    SimPolicy& policy_;
    double raceStart_ = 0;
    int paid_ = 0;
    bool leftByVideo_ = false;

    // Presses the panel's video button (the wheel's once it shows a multiplier) and watches the video; true
    // when it paid, with what it paid in `pays`.
    bool LeaveByVideo(const RaceReport& report, int& pays);
};

}  // namespace sb::sim

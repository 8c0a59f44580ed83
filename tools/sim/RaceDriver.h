#pragma once
// RaceDriver: plays the race of the "Playing" scene as a player with a policy would: presses the start
// button, uses the vehicle buttons, watches the four racers (sections entered, vehicles taken, places and
// finish times), calls a racer stuck when it has not finished in time, and leaves the result screen.
#include <string>

#include "tools/sim/RaceReport.h"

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
    // Leaves the result screen as a player would: "No thanks" after a win, "Try again" after a loss.
    // Returns the scene reached; "" when there was no result screen.
    std::string LeaveResult(const RaceReport& report);

    // Game time at which the last race started.
    double raceStart() const { return raceStart_; }

private:
    SimSession& session_;
    SimPolicy& policy_;
    double raceStart_ = 0;
};

}  // namespace sb::sim

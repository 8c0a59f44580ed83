#pragma once
// RaceSim: the simulator's race entry point: one race of a level, from the loading screen through the result
// screen to the next scene, played headless by a policy, and its report. The command line and the e2e tests
// both call it.
#include "tools/sim/RaceReport.h"
#include "tools/sim/SimOptions.h"

namespace sb::sim {

class RaceSim {
public:
    // Throws SimError for bad input (unknown level, policy or resources folder; missing or malformed script).
    // A race that breaks on the way (the scene never opens …) is reported with the reason in `errors`.
    static RaceReport Run(const SimOptions& options);
    // The bad-input checks of Run, without running anything.
    static void Check(const SimOptions& options);
};

}  // namespace sb::sim

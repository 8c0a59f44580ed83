#pragma once
// SimBench: the simulator's speed and memory: one race per level with the best policy, each in its own
// process so that its peak memory is its own, timed from the race start to its end on one core.
#include <nlohmann/json.hpp>

#include "tools/sim/SimOptions.h"

namespace sb::sim {

class SimBench {
public:
    // Wall milliseconds per 60 s of simulated race, and peak memory (MB) of one race, per level and worst.
    static nlohmann::json Run(const SimOptions& options);

    static constexpr double kTargetMsPer60s = 60.0;
    static constexpr double kTargetPeakMb = 30.0;
};

}  // namespace sb::sim

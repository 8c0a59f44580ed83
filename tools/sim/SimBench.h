#pragma once
// SimBench: the simulator's speed and memory: one race per level with the best policy, each in its own
// process so that its peak memory is its own, timed from the race start to its end on one core.
#include <nlohmann/json.hpp>

#include "tools/sim/SimOptions.h"

namespace sb::sim {

class SimBench {
public:
    // Processor milliseconds per 60 s of simulated race (the fastest of kRepeats races) and peak memory
    // (MB), per level and worst.
    static nlohmann::json Run(const SimOptions& options);

    static constexpr double kTargetMsPer60s = 60.0;
    static constexpr double kTargetPeakMb = 30.0;
    static constexpr int kRepeats = 3;  // races per level; the fastest counts
};

}  // namespace sb::sim

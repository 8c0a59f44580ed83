#pragma once
// SimBench: the simulator's speed and memory: one race per level with the best policy, each in a freshly
// started process of its own (as a player's game starts), timed from the race start to its end on one core.
#include <nlohmann/json.hpp>

#include "tools/sim/SimOptions.h"

namespace sb::sim {

class SimBench {
public:
    // Processor milliseconds per 60 s of simulated race (the fastest of kRepeats races) and peak memory
    // (MB) of the whole process, per level and worst. `onlyLevel` > 0: that level alone.
    static nlohmann::json Run(const SimOptions& options, int onlyLevel = 0);
    // One timed race of options.level in this process, without its memory (what each of Run's processes
    // does and prints).
    static nlohmann::json RaceHere(const SimOptions& options);

    static constexpr double kTargetMsPer60s = 25.0;
    static constexpr double kTargetPeakMb = 15.0;
    static constexpr int kRepeats = 3;  // races per level; the fastest counts
};

}  // namespace sb::sim

#pragma once
// ParallelRuns: many races of one level and policy with seeds S, S+1, …, spread over worker processes (the
// game's saved progress is one per process), with a progress bar on standard error once a batch takes more
// than a second. Reports come back in seed order whatever the number of workers.
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "tools/sim/SimOptions.h"

namespace sb::sim {

class ParallelRuns {
public:
    // `runs` races; run i uses seed options.seed + i and, when options.dataDir is set, the data folder
    // options.dataDir + "/run-<seed>". `jobs` <= 1 runs them in this process.
    static std::vector<nlohmann::json> Run(const SimOptions& options, int runs, int jobs, bool progress);
    // The same for any work item that yields a JSON report (the flow uses it).
    static std::vector<nlohmann::json> Map(int count, int jobs, bool progress, const char* unit,
                                           const std::function<nlohmann::json(int index)>& work);
};

}  // namespace sb::sim

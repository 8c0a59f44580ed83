#include "tools/sim/SimBench.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>

#include "tools/sim/ParallelRuns.h"
#include "tools/sim/RaceSim.h"
#include "tools/sim/SimSession.h"

namespace sb::sim {

namespace {
double Round(double v, double unit) { return std::round(v / unit) / (1.0 / unit); }

// One race of `level` with the best policy in a process of its own: its timing and peak memory.
nlohmann::json RaceOnce(const SimOptions& options, int level) {
    return ParallelRuns::Isolated([&]() -> nlohmann::json {
        SimOptions o = options;
        o.level = level;
        o.policy = "best";
        o.tracePeriod = 0;
        const RaceReport r = RaceSim::Run(o);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // Per 60 s of race, on the processor time of the race (the machine may be busy with other work);
        // the wall time is given beside it.
        const double msPer60 = r.raceSimSeconds > 0 ? r.raceCpuSeconds * 1000.0 * 60.0 / r.raceSimSeconds : 0;
        return {{"level", o.level},
                {"raceSeconds", Round(r.raceSimSeconds, 0.01)},
                {"raceWallMs", Round(r.raceWallSeconds * 1000.0, 0.1)},
                {"raceCpuMs", Round(r.raceCpuSeconds * 1000.0, 0.1)},
                {"msPer60s", Round(msPer60, 0.1)},
                {"realTimeFactor", msPer60 > 0 ? Round(60000.0 / msPer60, 1) : 0},
                {"runWallMs", Round(r.wallSeconds * 1000.0, 0.1)},
                {"peakMb", Round(static_cast<double>(usage.ru_maxrss) / 1024.0, 0.1)}};
    });
}
}  // namespace

nlohmann::json SimBench::Run(const SimOptions& options) {
    const std::string resources = options.resourcesDir.empty() ? DefaultResources() : options.resourcesDir;
    const int levels = SimSession::LevelCount(resources);
    // One process per race, one at a time, so every race has a core and a peak memory of its own. Each level
    // is raced kRepeats times and the fastest run is kept: other work on a shared machine only ever adds
    // time, so the fastest is the closest to what the simulator itself costs. The peak memory is the largest.
    std::vector<nlohmann::json> results;
    for (int i = 0; i < levels; ++i) {
        nlohmann::json fastest;
        double peak = 0;
        for (int k = 0; k < kRepeats; ++k) {
            nlohmann::json run = RaceOnce(options, i + 1);
            peak = std::max(peak, run.value("peakMb", 0.0));
            if (fastest.is_null() || run.value("msPer60s", 0.0) < fastest.value("msPer60s", 0.0)) fastest = run;
        }
        fastest["peakMb"] = peak;
        fastest["repeats"] = kRepeats;
        results.push_back(fastest);
    }
    double worstMs = 0, worstMb = 0;
    for (const auto& r : results) {
        worstMs = std::max(worstMs, r.value("msPer60s", 0.0));
        worstMb = std::max(worstMb, r.value("peakMb", 0.0));
    }
    return {{"levels", results},
            {"worstMsPer60s", worstMs},
            {"worstPeakMb", worstMb},
            {"targets", {{"msPer60s", kTargetMsPer60s}, {"peakMb", kTargetPeakMb}}},
            {"ok", worstMs < kTargetMsPer60s && worstMb < kTargetPeakMb}};
}

}  // namespace sb::sim

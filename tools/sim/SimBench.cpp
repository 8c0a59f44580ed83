#include "tools/sim/SimBench.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/sim/RaceSim.h"
#include "tools/sim/SimError.h"
#include "tools/sim/SimSession.h"

extern char** environ;

namespace sb::sim {

namespace {
double Round(double v, double unit) { return std::round(v / unit) / (1.0 / unit); }

std::string SelfPath() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) throw SimError("cannot find the simulator's own executable to start a bench race");
    return std::string(buf, static_cast<size_t>(n));
}

// One race of `level` in a new process started from the executable (not a fork of this one: a fork shares
// the pages this process has touched, so its peak would leave out the libraries' start-up). The process's
// peak resident memory is the one the kernel reports when it ends, as `time -v` shows it.
nlohmann::json RaceOnce(const SimOptions& options, int level) {
    const std::string exe = SelfPath();
    std::vector<std::string> args = {exe, "--bench-race", std::to_string(level)};
    if (!options.resourcesDir.empty()) args.insert(args.end(), {"--resources", options.resourcesDir});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0) throw SimError("cannot create a pipe for a bench race");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        throw SimError("cannot start a bench race: " + exe);
    }
    std::string out;
    char chunk[4096];
    for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        out.append(chunk, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw SimError("the bench race of level " + std::to_string(level) + " failed");
    nlohmann::json run = nlohmann::json::parse(out, nullptr, false);
    if (run.is_discarded())
        throw SimError("the bench race of level " + std::to_string(level) + " printed no report");
    run["peakMb"] = Round(static_cast<double>(usage.ru_maxrss) / 1024.0, 0.1);
    return run;
}
}  // namespace

nlohmann::json SimBench::RaceHere(const SimOptions& options) {
    SimOptions o = options;
    o.policy = "best";
    o.tracePeriod = 0;
    const RaceReport r = RaceSim::Run(o);
    // Per 60 s of race, on the processor time of the race (the machine may be busy with other work); the
    // wall time is given beside it.
    const double msPer60 = r.raceSimSeconds > 0 ? r.raceCpuSeconds * 1000.0 * 60.0 / r.raceSimSeconds : 0;
    return {{"level", o.level},
            {"raceSeconds", Round(r.raceSimSeconds, 0.01)},
            {"raceWallMs", Round(r.raceWallSeconds * 1000.0, 0.1)},
            {"raceCpuMs", Round(r.raceCpuSeconds * 1000.0, 0.1)},
            {"msPer60s", Round(msPer60, 0.1)},
            {"realTimeFactor", msPer60 > 0 ? Round(60000.0 / msPer60, 1) : 0},
            {"runWallMs", Round(r.wallSeconds * 1000.0, 0.1)}};
}

nlohmann::json SimBench::Run(const SimOptions& options, int onlyLevel) {
    const std::string resources = options.resourcesDir.empty() ? DefaultResources() : options.resourcesDir;
    const int levels = SimSession::LevelCount(resources);
    if (onlyLevel > levels)
        throw SimError("--level " + std::to_string(onlyLevel) + ": there are " + std::to_string(levels) +
                       " levels");
    // One process per race, one at a time, so every race has a core and a peak memory of its own. Each level
    // is raced kRepeats times and the fastest run is kept: other work on a shared machine only ever adds
    // time, so the fastest is the closest to what the simulator itself costs. The peak memory is the largest.
    std::vector<nlohmann::json> results;
    for (int level = onlyLevel > 0 ? onlyLevel : 1; level <= (onlyLevel > 0 ? onlyLevel : levels); ++level) {
        nlohmann::json fastest;
        double peak = 0;
        for (int k = 0; k < kRepeats; ++k) {
            nlohmann::json run = RaceOnce(options, level);
            peak = std::max(peak, run.value("peakMb", 0.0));
            if (fastest.is_null() || run.value("msPer60s", 0.0) < fastest.value("msPer60s", 0.0))
                fastest = run;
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
            {"ok", worstMs <= kTargetMsPer60s && worstMb <= kTargetPeakMb}};
}

}  // namespace sb::sim

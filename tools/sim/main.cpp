// switchback-sim: plays the game's real scenes headless at a fixed step and prints JSON reports: one race,
// a batch of races with a summary, the whole loop with the mini-game, or the simulator's own speed.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/store/DiskFaults.h"
#include "game/core/VehicleId.h"
#include "tools/sim/CommitLog.h"
#include "tools/sim/ParallelRuns.h"
#include "tools/sim/RaceSim.h"
#include "tools/sim/RunSummary.h"
#include "tools/sim/SimBench.h"
#include "tools/sim/SimError.h"
#include "tools/sim/SimFlow.h"

namespace {

// Printed in full only by --help; a bad command line just points to it. The text repeats defaults
// and limits that the code sets elsewhere, such as seed 1, 1 job, 5 races and upgrade levels
// 0..10, so change both together.
const char* kUsage =
    "usage: switchback-sim --level N [--seed S] [--policy P] [--upgrades U] [--data-dir DIR] [--resources "
    "DIR]\n"
    "                      [--runs K [--jobs J] [--reports FILE]] [--trace SECONDS]\n"
    "       switchback-sim --flow [--races R] [--level N] [--seed S] [--policy P] [--data-dir DIR]\n"
    "                      [--commit-log FILE [--kill-after-commit K]] [--disk-read-only | --disk-space "
    "BYTES]\n"
    "       switchback-sim --bench [--level N] [--resources DIR]\n"
    "  --level N        the template and display level to race (1 .. the number of level files)\n"
    "  --seed S         seed of the game's random draws and of the policy (default 1)\n"
    "  --policy P       best, random, chaos, none or script:FILE (default best; script format: docs/sim.md)\n"
    "  --upgrades U     every vehicle's upgrade level set to U (0..10) before the race, or L0,L1,...,L9\n"
    "                   one per vehicle id\n"
    "  --data-dir DIR   where the saved progress lives (default: a fresh folder, removed afterwards)\n"
    "  --resources DIR  another copy of the resources folder\n"
    "  --runs K         K races with seeds S, S+1, ...: prints a summary instead of a report\n"
    "  --jobs J         spread the runs over J processes (default 1)\n"
    "  --reports FILE   with --runs: also write every race's report to FILE, one JSON line each\n"
    "  --trace SECONDS  add samples of every racer's position, vehicle and speed to the report\n"
    "  --flow           play the loop: races, result screens, the mini-game, the next races\n"
    "  --races R        with --flow: how many races (default 5)\n"
    "  --bench          time one race of every level (or of --level N) and measure its peak memory\n"
    "  --bench-race N   one timed race of level N in this process (what each --bench process runs)\n"
    "  --commit-log FILE  append each settings write and commit to FILE as it happens (for the kill test)\n"
    "  --kill-after-commit K  with --commit-log: SIGKILL the simulator itself right after the K-th commit\n"
    "  --disk-read-only   the saved progress acts as if its folder could not be written\n"
    "  --disk-space BYTES  the saved progress acts as if the disk filled up after BYTES more bytes\n";

// A mistake on the command line. It can be thrown from any depth of the option parsing, and main
// turns it into one message and exit code 2.
struct Bad {
    std::string what;
};

// strtol stops at the first character it cannot use, so anything left at *end refuses values such
// as "12x" or "3.5". The check for an empty value is needed because strtol reads "" as 0 with
// nothing left over, which would pass when min is 0. The option's name is only used for the
// message.
long WholeNumber(const std::string& option, const std::string& value, long min) {
    char* end = nullptr;
    const long v = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || v < min)
        throw Bad{option + " wants a whole number from " + std::to_string(min) + ", got \"" + value + "\""};
    return v;
}

// "N" (every vehicle) or ten levels "L0,...,L9" by vehicle id, each 0..10.
std::vector<int> Upgrades(const std::string& value) {
    constexpr int kTop = 10;
    std::vector<int> out;
    size_t from = 0;
    // Takes the parts between commas one at a time, keeping empty ones so that they are refused:
    // both "1,,2" and the trailing comma in "1,2," give an empty part. The last part is the one
    // with no comma after it.
    for (;;) {
        const size_t comma = value.find(',', from);
        const std::string part =
            value.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        char* end = nullptr;
        const long v = std::strtol(part.c_str(), &end, 10);
        if (part.empty() || *end != '\0' || v < 0 || v > kTop)
            throw Bad{"--upgrades wants a level 0..10, or ten of them separated by commas, got \"" + value +
                      "\""};
        out.push_back(static_cast<int>(v));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    // A single number stands for every vehicle, so "3" becomes a 3 for each vehicle id. Any other
    // count that differs from VehicleId::Count is refused, so the result can be indexed by vehicle
    // id.
    if (out.size() == 1) out.assign(sb::VehicleId::Count, out[0]);
    if (out.size() != sb::VehicleId::Count)
        throw Bad{"--upgrades wants one level or ten (one per vehicle id 0..9), got " +
                  std::to_string(out.size())};
    return out;
}

}  // namespace

// Reads all options first, then runs a single mode, tried in this order: --bench, --bench-race,
// --flow, one race, a batch. With both --bench and --flow given, the benchmark runs and the flow
// does not. Results go to stdout as JSON and messages to stderr, so the output can be piped. The
// exit code is 0 on success, 2 for a bad command line or a SimError, and 1 for any other
// exception.
int main(int argc, char** argv) {
    sb::sim::SimOptions options;
    // For level, runs, killAfterCommit and benchRace, 0 means not given, which works because their
    // options accept numbers from 1 only.
    int level = 0, runs = 0, jobs = 1, races = 5, killAfterCommit = 0, benchRace = 0;
    bool flow = false, bench = false, diskReadOnly = false;
    // -1 means not given, because 0 bytes of space is a valid request.
    long diskSpace = -1;
    std::string reports, commitLog;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            // Fetches the value of the current option and moves i past it, so the loop does not
            // read the value as an option. Call it once per option: a second call would swallow
            // the next argument.
            auto value = [&]() -> std::string {
                if (i + 1 >= argc) throw Bad{a + " needs a value"};
                return argv[++i];
            };
            if (a == "--level") {
                level = static_cast<int>(WholeNumber(a, value(), 1));
            } else if (a == "--seed") {
                options.seed = static_cast<uint64_t>(WholeNumber(a, value(), 0));
            } else if (a == "--policy") {
                options.policy = value();
            } else if (a == "--upgrades") {
                options.upgrades = Upgrades(value());
            } else if (a == "--data-dir") {
                options.dataDir = value();
            } else if (a == "--resources") {
                options.resourcesDir = value();
            } else if (a == "--runs") {
                runs = static_cast<int>(WholeNumber(a, value(), 1));
            } else if (a == "--jobs") {
                jobs = static_cast<int>(WholeNumber(a, value(), 1));
            } else if (a == "--reports") {
                reports = value();
            } else if (a == "--trace") {
                const std::string v = value();
                options.tracePeriod = std::strtof(v.c_str(), nullptr);
                // strtof gives 0 for text that is not a number, so this check refuses that as
                // well; the negated form also refuses NaN.
                if (!(options.tracePeriod > 0))
                    throw Bad{"--trace wants a period in seconds above 0, got \"" + v + "\""};
            } else if (a == "--flow") {
                flow = true;
            } else if (a == "--races") {
                races = static_cast<int>(WholeNumber(a, value(), 1));
            } else if (a == "--bench") {
                bench = true;
            } else if (a == "--bench-race") {
                benchRace = static_cast<int>(WholeNumber(a, value(), 1));
            } else if (a == "--commit-log") {
                commitLog = value();
            } else if (a == "--kill-after-commit") {
                killAfterCommit = static_cast<int>(WholeNumber(a, value(), 1));
            } else if (a == "--disk-read-only") {
                diskReadOnly = true;
            } else if (a == "--disk-space") {
                diskSpace = WholeNumber(a, value(), 0);
            } else if (a == "--help" || a == "-h") {
                // Ends at once, so options after --help are not looked at, while a mistake before
                // it is reported first.
                std::fputs(kUsage, stdout);
                return 0;
            } else {
                throw Bad{"unknown option " + a};
            }
        }
        // Only the plain race and the batch need a level. --flow and --bench pass on the 0 when it
        // is left out, and --bench-race brings its own.
        if (!flow && !bench && benchRace == 0 && level == 0)
            throw Bad{"--level N is needed (or --flow, or --bench)"};
        // The kill count is handed over only through CommitLog::Start, which is not called without
        // a log file, so it would otherwise be dropped silently.
        if (killAfterCommit > 0 && commitLog.empty()) throw Bad{"--kill-after-commit needs --commit-log"};
    } catch (const Bad& bad) {
        std::fprintf(stderr, "switchback-sim: %s (see switchback-sim --help)\n", bad.what.c_str());
        return 2;
    }

    eng::Log::SetEcho(false);  // the game's log goes into the reports' "errors", not to the terminal
    try {
        // The commit log and the disk faults are put in place before any mode starts the game, so
        // they are there from its first settings write.
        if (!commitLog.empty()) sb::sim::CommitLog::Start(commitLog, killAfterCommit);
        if (diskReadOnly || diskSpace >= 0) {
            if (!eng::DiskFaults::Install()) throw sb::sim::SimError("cannot install the disk faults");
            eng::DiskFaults::SetReadOnly(diskReadOnly);
            // Passes -1 when only --disk-read-only was given.
            eng::DiskFaults::SetSpaceLeft(diskSpace);
        }
        if (bench) {
            // A level of 0 here means every level is timed.
            std::printf("%s\n", sb::sim::SimBench::Run(options, level).dump(2).c_str());
            return 0;
        }
        if (benchRace > 0) {
            options.level = benchRace;
            sb::sim::RaceSim::Check(options);
            // Printed as a single line, unlike the indented JSON of the other modes.
            std::printf("%s\n", sb::sim::SimBench::RaceHere(options).dump().c_str());
            return 0;
        }
        if (flow) {
            const nlohmann::json out = sb::sim::SimFlow::Run(options, races, level);
            std::printf("%s\n", out.dump(2).c_str());
            return 0;
        }
        options.level = level;
        sb::sim::RaceSim::Check(options);
        // runs is 0 only when --runs was not given, so --runs 1 still prints a summary, not the
        // report of its one race.
        if (runs == 0) {
            std::printf("%s\n", sb::sim::RaceSim::Run(options).ToJson().dump(2).c_str());
            return 0;
        }
        std::ofstream out;
        if (!reports.empty()) {
            // Opened before the races, so a path that cannot be written fails at once and not
            // after a long batch. Opening also empties a file that is already there.
            out.open(reports);
            if (!out) throw sb::sim::SimError("cannot write the reports file " + reports);
        }
        const auto all = sb::sim::ParallelRuns::Run(options, runs, jobs, true);
        sb::sim::RunSummary summary;
        for (const auto& r : all) summary.Add(r);
        // Written only once the whole batch has come back, so a batch that fails midway leaves no
        // reports in the file. dump() without an indent keeps each report on one line, because
        // line breaks inside strings are escaped.
        for (const auto& r : all)
            if (out) out << r.dump() << "\n";
        std::printf("%s\n", summary.ToJson().dump(2).c_str());
        return 0;
    } catch (const sb::sim::SimError& e) {
        // Covers requests the simulator itself turns down, such as an unknown level or a script
        // that cannot be read. It shares exit code 2 with a bad command line, so a calling script
        // can tell a wrong request from a run that broke, which gives 1.
        std::fprintf(stderr, "switchback-sim: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "switchback-sim: %s\n", e.what());
        return 1;
    }
}

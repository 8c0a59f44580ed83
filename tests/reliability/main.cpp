// kill_test: kills switchback-sim --flow at random moments and restarts it on the same data folder, checking
// the saved progress after every kill. `kill_test` does 50 kills, `kill_test --long` 1000.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/reliability/KillTest.h"

namespace {

// The defaults quoted here are plain text, not read from KillTest::Options, so a changed default
// has to be changed here too.
const char* kUsage =
    "usage: kill_test [--kills N | --long] [--seed S] [--max-delay SECONDS] [--max-commits K] [--work DIR]\n"
    "                 [--sim PATH] [--resources DIR]\n"
    "  --kills N          how many kills (default 50); --long is --kills 1000\n"
    "  --seed S           seeds the kill moments, the races' seeds and policies (default 1)\n"
    "  --max-delay SECONDS  half the kills come 0 .. SECONDS after a start (default 1)\n"
    "  --max-commits K    the other half right after commit 1 .. K of a start (default 200)\n"
    "  --work DIR         scratch folder, kept afterwards (default: a fresh one, removed when all is well)\n"
    "  --sim PATH         the simulator (default: the one built with this test)\n"
    "  --resources DIR    the resources it plays (default: the source tree's)\n";

}  // namespace

// Turns the command line into options and returns what KillTest's Run returns. A bad command line
// ends with status 2 before any run starts.
int main(int argc, char** argv) {
    sb::reliability::KillTest::Options o;
    // The build supplies both paths as macros. They are set before the loop so that --sim and
    // --resources can replace them.
    o.sim = SWITCHBACK_SIM;
    o.resources = SWITCHBACK_RESOURCES;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        // Takes the option's value and moves i past it: with --kills at i = 1, it reads argv[2]
        // and leaves i at 2, so the loop goes on at 3.
        auto number = [&](double min) {
            char* end = nullptr;
            const double v = hasValue ? std::strtod(argv[++i], &end) : 0;
            // strtod leaves end at the first character it did not use, so "50x" is refused.
            // Without a value end stays null, which is why hasValue is tested before end is
            // dereferenced.
            if (!hasValue || *end != '\0' || v < min) {
                std::fprintf(stderr, "kill_test: %s wants a number from %g\n%s", a.c_str(), min, kUsage);
                std::exit(2);
            }
            return v;
        };
        auto text = [&]() -> std::string {
            if (!hasValue) {
                std::fprintf(stderr, "kill_test: %s needs a value\n%s", a.c_str(), kUsage);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--kills") {
            // The value is parsed as a double and the cast drops the fraction, so "2.7" gives 2
            // kills.
            o.kills = static_cast<int>(number(1));
        } else if (a == "--long") {
            // Options apply in order, so the later of --long and --kills wins.
            o.kills = 1000;
        } else if (a == "--seed") {
            o.seed = static_cast<uint64_t>(number(0));
        } else if (a == "--max-delay") {
            // The minimum refuses a delay of zero.
            o.maxDelay = number(0.001);
        } else if (a == "--max-commits") {
            o.maxCommits = static_cast<int>(number(1));
        } else if (a == "--work") {
            o.work = text();
        } else if (a == "--sim") {
            o.sim = text();
        } else if (a == "--resources") {
            o.resources = text();
        } else if (a == "--help" || a == "-h") {
            // Requested help goes to standard output with status 0, while the usage after an error
            // goes to standard error.
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "kill_test: unknown option %s\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    return sb::reliability::KillTest(o).Run();
}

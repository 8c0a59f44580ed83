#pragma once
// KillTest: runs `switchback-sim --flow` on one data folder, kills it with SIGKILL at seeded random moments
// (a random time, or right after a random commit) and restarts it on the same folder, checking after every
// kill that the saved progress is whole (every committed write is there), consistent (SaveRules) and still
// moving forward.
#include <cstdint>
#include <string>

namespace sb::reliability {

class KillTest {
public:
    struct Options {
        std::string sim;        // the switchback-sim executable
        std::string resources;  // the resources folder it plays
        std::string work;  // scratch folder; empty: a fresh one in the temp folder, removed when all is well
        int kills = 50;
        uint64_t seed = 1;
        // Half the runs are killed from outside 0 .. maxDelay seconds after their start; the other half kill
        // themselves right after their k-th commit, k drawn from 1 .. maxCommits, so that kills also land
        // exactly between two writes of one step of the game.
        double maxDelay = 1.0;
        int maxCommits = 200;
    };

    explicit KillTest(Options options) : o_(std::move(options)) {}
    // Prints one line per faulty kill and the figures at the end ("N kills, L lost, C corrupt"). Returns 0
    // when nothing was lost or corrupt, 1 when something was, 2 when the simulator could not be run.
    int Run();

private:
    Options o_;
};

}  // namespace sb::reliability

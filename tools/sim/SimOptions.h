#pragma once
// SimOptions: what one simulated race is asked to be: the level, the seed, the player's policy, where the
// saved progress and the resources live, and the fixed step it runs at.
#include <cstdint>
#include <string>
#include <vector>

namespace sb::sim {

struct SimOptions {
    int level = 1;                   // template and display level
    uint64_t seed = 1;               // seeds the game's random source and the policy's
    std::string policy = "best";     // "best", "random", "chaos", "none" or "script:FILE"
    std::string dataDir;             // saved progress; empty: a fresh folder, removed afterwards
    std::string resourcesDir;        // empty: the tree's resources folder
    float frameStep = 1.0f / 50.0f;  // seconds of game time per frame
    float stuckAfter = 180.0f;       // a racer not finished this long after the start is stuck
    float tracePeriod = 0;           // > 0: the report samples every racer this often (seconds)
    std::vector<int> upgrades;       // upgrade level per VehicleId (10) set before the race; empty: as saved
};

// The resources folder a run reads when none is given.
std::string DefaultResources();

}  // namespace sb::sim

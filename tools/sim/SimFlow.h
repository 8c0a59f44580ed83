#pragma once
// SimFlow: the whole loop as a player with a policy plays it: the loading screen, the upgrade offers of the
// start screen, a race (each with the policy afresh), its result screen (now and then through its video),
// the factory mini-game from display level 4 on (walk to the money pile, carry the money to the plot being
// built, press run), the next race, and so on for a number of races. It checks that the levels move on,
// each result screen pays what it should into the mini-game's money (try again pays nothing), the money is
// only ever moved, and each screen leads where it should; it counts the ads shown by kind.
#include <nlohmann/json.hpp>

#include "tools/sim/SimOptions.h"

namespace sb::sim {

class SimFlow {
public:
    // `startLevel` 0 plays from a fresh install (level 1); otherwise both level counters start there.
    // Throws SimError for bad input.
    static nlohmann::json Run(const SimOptions& options, int races, int startLevel);
};

}  // namespace sb::sim

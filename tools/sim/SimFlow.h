#pragma once
// SimFlow: the whole loop as a player with a policy plays it: the loading screen, a race, its result screen,
// the factory mini-game from display level 4 on (walk to the money pile, carry the money to the plot being
// built, press run), the next race, and so on for a number of races. It checks that the levels move on,
// the rewards reach the mini-game's money and each screen leads where it should.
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

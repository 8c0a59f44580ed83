#pragma once
// StoreReader: reads the settings store a killed game left in a data folder the way the game's next start
// would open it (the engine's SettingsStore: log replay, integrity and schema checks), on a copy, so the
// folder itself is left for the restarted game to open.
#include <string>
#include <vector>

#include "tests/reliability/StoreState.h"

namespace sb::reliability {

class StoreReader {
public:
    struct Result {
        StoreState state;
        // Why the store did not open cleanly: the store's warnings and errors, a damaged copy moved aside.
        std::vector<std::string> problems;
    };

    // Copies dataDir's "settings.db" and its logs into scratchDir (emptied first) and opens the copy.
    static Result Read(const std::string& dataDir, const std::string& scratchDir);
};

}  // namespace sb::reliability

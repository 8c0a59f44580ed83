#pragma once
// CommitJournal: the settings writes the simulator reported (switchback-sim --commit-log), replayed into the
// state the store must hold: a "commit" makes every write since the one before durable; the writes left
// without one when the process was killed reach the file all together or not at all.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/reliability/StoreState.h"

namespace sb::reliability {

class CommitJournal {
public:
    struct Write {
        bool isString = false;
        std::string key;
        std::string value;
    };
    // Called for every committed write with the state before and after it.
    using OnCommit = std::function<void(const StoreState& before, const StoreState& after, const Write& w)>;

    struct Differences {
        std::vector<std::string> lost;         // a committed value missing or changed
        std::vector<std::string> unexplained;  // a value no reported write put there, an unreadable log
    };

    // Replays the log file at path onto committed(). Also checks that a restarted game started from the
    // committed state ("seen" lines: a value it did not see is lost to it) and that it wrote to `store`.
    Differences Replay(const std::string& path, const std::string& store, const OnCommit& onCommit);

    // How the store found after a kill differs from the committed writes, with the pending ones either all
    // there or none.
    Differences Compare(const StoreState& found) const;
    // Takes the state found after the kill as the committed one; pending writes that made it to the file
    // are passed to onCommit first.
    void Settle(const StoreState& found, const OnCommit& onCommit);

    const StoreState& committed() const { return committed_; }
    const std::vector<Write>& pending() const { return pending_; }
    // How many "open" lines were seen: the simulator got as far as opening the store.
    int opens() const { return opens_; }

private:
    StoreState committed_;
    std::vector<Write> pending_;
    int opens_ = 0;
};

}  // namespace sb::reliability

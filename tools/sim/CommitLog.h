#pragma once
// CommitLog: `--commit-log FILE` appends every write to the settings store and every commit of the store to
// FILE the moment it happens, so a process killed at any instant leaves a record of which writes were already
// committed (the kill test in tests/reliability reads it). It hooks SQLite underneath the engine's store, so
// the game's code paths are the ones that run.
#include <string>

#include "tools/sim/SavedKeys.h"

namespace sb::sim {

class CommitLog {
public:
    // Logs the read-write connections to a file named "settings.db" opened from now on. FILE is appended to.
    // Throws SimError when FILE cannot be opened.
    //
    // Lines (fields separated by a tab; a tab, a newline or a backslash inside a field is written \t, \n,
    // \\):
    //   open <path>               a connection to the store was opened
    //   write int|string <key> <value>   a write is about to run (not yet committed)
    //   write-unreadable int|string      the same, for a write whose key and value could not be read
    //   commit                    a transaction is committed (the game commits a frame's writes at its
    //                             end): the writes since the last commit survive a kill of the process
    //   seen int|string <key> <value>   one key of the saved progress the game started from
    //   seen-end                  the end of that list
    // killAfterCommit K > 0: the process kills itself with SIGKILL right after the K-th commit is logged, the
    // moment between two writes of the game (a kill from outside rarely lands there on a fast disk).
    static void Start(const std::string& file, int killAfterCommit = 0);
    // Logs the saved progress a game starts from (nothing when Start was not called).
    static void Seen(const SavedKeys& keys);
};

}  // namespace sb::sim

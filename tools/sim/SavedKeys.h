#pragma once
// SavedKeys: a snapshot of every key of the game's settings store (ints and strings), read from its file
// through a second, read-only connection, and the difference between two snapshots.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace sb::sim {

struct KeyChange {
    std::string key;
    std::optional<std::string> before;  // none when the key did not exist
    std::optional<std::string> after;
    bool isString = false;
};

class SavedKeys {
public:
    // Every key of the store file at `path` (committed values). An unreadable file gives an empty snapshot.
    static SavedKeys Read(const std::string& path);
    // Keys whose value differs between `before` and `after`, in key order.
    static std::vector<KeyChange> Diff(const SavedKeys& before, const SavedKeys& after);
    // The changes as the reports give them: key -> {"before", "after"}, an int key's values as JSON numbers,
    // a string key's as strings, null for a key that was not there.
    static nlohmann::json ToJson(const std::vector<KeyChange>& changes);

    std::map<std::string, std::string> ints;  // values in decimal
    std::map<std::string, std::string> strings;
};

}  // namespace sb::sim

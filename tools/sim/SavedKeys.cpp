#include "tools/sim/SavedKeys.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

namespace sb::sim {

namespace {

bool ReadTable(sqlite3* db, const char* sql, std::map<std::string, std::string>& out) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        if (key) out[key] = value ? value : "";
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

void DiffMaps(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b,
              bool isString, std::vector<KeyChange>& out) {
    for (const auto& [key, value] : b) {
        auto it = a.find(key);
        if (it == a.end() || it->second != value)
            out.push_back({key, it == a.end() ? std::nullopt : std::optional<std::string>(it->second), value,
                           isString});
    }
    for (const auto& [key, value] : a)
        if (!b.count(key)) out.push_back({key, value, std::nullopt, isString});
}

nlohmann::json Value(const KeyChange& c, const std::optional<std::string>& v) {
    if (!v) return nullptr;
    if (c.isString) return *v;
    try {
        return std::stoll(*v);
    } catch (...) {
        return *v;  // not a number after all: shown as it is stored
    }
}

}  // namespace

SavedKeys SavedKeys::Read(const std::string& path) {
    // Without a log beside it the file holds everything: it is read as it stands, which creates no side
    // files (a folder that cannot be written or a full disk has no room for them). With a log, a plain
    // read-only open reads it too; when even that cannot make its index, the file alone is read.
    std::error_code ec;
    const bool hasLog = std::filesystem::exists(path + "-wal", ec);
    for (const bool immutable : {false, true}) {
        if (!immutable && !hasLog) continue;
        SavedKeys keys;
        sqlite3* db = nullptr;
        const std::string name = immutable ? "file:" + path + "?immutable=1" : path;
        const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        // The store's two tables (engine/store/SettingsStore).
        const bool read = sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK &&
                          ReadTable(db, "SELECT key, value FROM ints", keys.ints) &&
                          ReadTable(db, "SELECT key, value FROM strings", keys.strings);
        sqlite3_close(db);
        if (read || immutable) return keys;
    }
    return {};
}

std::vector<KeyChange> SavedKeys::Diff(const SavedKeys& before, const SavedKeys& after) {
    std::vector<KeyChange> out;
    DiffMaps(before.ints, after.ints, false, out);
    DiffMaps(before.strings, after.strings, true, out);
    std::stable_sort(out.begin(), out.end(),
                     [](const KeyChange& x, const KeyChange& y) { return x.key < y.key; });
    return out;
}

nlohmann::json SavedKeys::ToJson(const std::vector<KeyChange>& changes) {
    nlohmann::json keys = nlohmann::json::object();
    for (const KeyChange& c : changes)
        keys[c.key] = {{"before", Value(c, c.before)}, {"after", Value(c, c.after)}};
    return keys;
}

}  // namespace sb::sim

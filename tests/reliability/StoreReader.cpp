/*
 * Turns the store files of a data folder into a StoreState plus a list of problems. Read copies
 * the files to the scratch folder, looks for stores moved aside, then opens the copy through
 * SettingsStore while a log sink gathers its complaints. With that store still open, a second,
 * read-only connection lists both tables through ReadTable. Failures along the way are added to
 * the problems rather than ending the read.
 */
#include "tests/reliability/StoreReader.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>

#include "engine/app/Log.h"
#include "engine/store/SettingsStore.h"

namespace sb::reliability {

namespace fs = std::filesystem;

namespace {

constexpr const char* kStore = "settings.db";
// The store's file and the logs SQLite replays from; the shared-memory index is rebuilt on open.
constexpr const char* kFiles[] = {"", "-wal", "-journal"};

bool ReadTable(sqlite3* db, const char* sql, bool ints, StoreState& out, std::string* error) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (!key) continue;
        if (ints) {
            out.ints[key] = sqlite3_column_int(stmt, 1);
        } else {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            out.strings[key] = text ? text : "";
        }
        // sqlite3_step returned SQLITE_ROW; resetting to SQLITE_OK lets the loop condition step
        // again. The loop then ends on SQLITE_DONE or an error code, and only SQLITE_DONE counts
        // as success.
        rc = SQLITE_OK;
    }
    // The message is taken before finalize, while it still describes the failed call.
    if (rc != SQLITE_DONE) *error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

}  // namespace

StoreReader::Result StoreReader::Read(const std::string& dataDir, const std::string& scratchDir) {
    Result result;
    std::error_code ec;
    // A log left from an earlier read must not sit beside the new database copy, where SQLite
    // could try to replay it.
    fs::remove_all(scratchDir, ec);
    fs::create_directories(scratchDir, ec);
    for (const char* suffix : kFiles) {
        const fs::path from = fs::path(dataDir) / (std::string(kStore) + suffix);
        // A missing file is skipped without a problem, since the logs need not exist.
        if (!fs::is_regular_file(from, ec)) continue;
        if (!fs::copy_file(from, fs::path(scratchDir) / from.filename(), fs::copy_options::overwrite_existing,
                           ec))
            result.problems.push_back("cannot copy " + from.string() + ": " + ec.message());
    }
    // The game moves a store it finds damaged aside; one in the data folder means a restart found damage.
    for (const auto& entry : fs::directory_iterator(dataDir, ec))
        if (entry.path().filename().string().rfind(std::string(kStore) + ".corrupt-", 0) == 0)
            result.problems.push_back("the game found its store damaged and moved it to " +
                                      entry.path().string());

    const std::string path = (fs::path(scratchDir) / kStore).string();
    std::vector<std::string> lines;
    const int sink = eng::Log::AddSink([&lines](eng::LogLevel level, const std::string& line) {
        // Info lines are dropped; lines of other levels become problems once the store has closed.
        if (level != eng::LogLevel::Info) lines.push_back(line);
    });
    {
        eng::SettingsStore store(path);
        if (!store.IsOpen()) result.problems.push_back("the store did not open on disk");
        // A second connection lists every key; the store itself only answers for keys it is asked about.
        sqlite3* raw = nullptr;
        std::string error;
        // The checks short-circuit: strings are read only after ints succeeded. If opening fails,
        // error is still empty and the message comes from the handle.
        if (sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
            !ReadTable(raw, "SELECT key, value FROM ints", true, result.state, &error) ||
            !ReadTable(raw, "SELECT key, value FROM strings", false, result.state, &error))
            result.problems.push_back("listing the keys failed: " +
                                      (error.empty() ? sqlite3_errmsg(raw) : error));
        // SQLite wants the handle closed even when opening it failed.
        sqlite3_close(raw);
    }
    // The sink refers to the local lines, so it must go before this function returns. Removing it
    // after the block also catches what the store logs while closing.
    eng::Log::RemoveSink(sink);
    for (const std::string& line : lines) result.problems.push_back("store log: " + line);
    return result;
}

}  // namespace sb::reliability

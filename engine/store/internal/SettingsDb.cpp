/*
 * Looks up and writes keys through prepared statements, on the file's connection or on an
 * in-memory one. A write is recorded in unsaved_ before it runs, and the map is emptied only after
 * the file has committed, so FallBackToMemory can replay what was lost. groupDepth_ and hold_
 * decide whether a write commits on its own or joins the transaction that txOpen_ tracks. Saves
 * end in Commit on disk and in TryWriteBack in memory.
 */
#include "engine/store/internal/SettingsDb.h"

#include <sqlite3.h>

#include <utility>

#include "engine/app/Log.h"

// Reads, writes and transactions on the open store; the file's handling is in SettingsDbFile.cpp.

namespace eng {
namespace {

// Resets a statement however the use ends, so no read transaction stays open.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StatementUse() {
        sqlite3_reset(stmt_);
        // A reset keeps the bound values, so the copies of the key and value are dropped
        // separately.
        sqlite3_clear_bindings(stmt_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* stmt_;
};

void BindKey(sqlite3_stmt* stmt, const std::string& key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

bool SettingsDb::Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

SettingsDb::SettingsDb(std::string path) : path_(std::move(path)) { Open(); }

SettingsDb::~SettingsDb() {
    groupDepth_ = 0;
    if (onDisk_) {
        if (txOpen_) Commit();
    } else {
        TryWriteBack(true);
    }
    // Also reached when the Commit above has just failed, because that clears onDisk_ and leaves
    // the changes in unsaved_.
    if (!onDisk_ && canWriteBack_ && !unsaved_.empty())
        Log::Error("settings store " + path_ + ": " + std::to_string(unsaved_.size()) +
                   " change(s) of this run could not be saved");
}

// Shared by normal writes, the replay into memory and the write-back. Ints arrive as the text
// SetInt made with to_string, so 7 comes as "7" and stoi gets it back without overflow.
bool SettingsDb::StepWrite(sqlite3_stmt* stmt, const std::string& key, bool isString,
                           const std::string& value) {
    if (!stmt) return false;
    StatementUse use(stmt);
    BindKey(stmt, key);
    if (isString)
        sqlite3_bind_text(stmt, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    else
        sqlite3_bind_int(stmt, 2, std::stoi(value));
    return sqlite3_step(stmt) == SQLITE_DONE;
}

// Logs once in the object's life, so a failing file read every frame does not flood the log.
void SettingsDb::ReportReadError() const {
    if (readErrorReported_) return;
    readErrorReported_ = true;
    Log::Error("settings store " + path_ + ": reading failed (" + sqlite3_errmsg(db_.get()) +
               "); returning defaults");
}

bool SettingsDb::HasKey(sqlite3_stmt* lookup, const std::string& key) const {
    if (!lookup) return false;
    StatementUse use(lookup);
    BindKey(lookup, key);
    int rc = sqlite3_step(lookup);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportReadError();
    return rc == SQLITE_ROW;
}

bool SettingsDb::HasInt(const std::string& key) const { return HasKey(stmts_.getInt.get(), key); }

int SettingsDb::GetInt(const std::string& key, int def) const {
    if (!stmts_.getInt) return def;
    StatementUse use(stmts_.getInt.get());
    BindKey(stmts_.getInt.get(), key);
    int rc = sqlite3_step(stmts_.getInt.get());
    if (rc == SQLITE_ROW) return sqlite3_column_int(stmts_.getInt.get(), 0);
    if (rc != SQLITE_DONE) ReportReadError();
    return def;
}

bool SettingsDb::HasString(const std::string& key) const { return HasKey(stmts_.getString.get(), key); }

std::string SettingsDb::GetString(const std::string& key, const std::string& def) const {
    if (!stmts_.getString) return def;
    sqlite3_stmt* stmt = stmts_.getString.get();
    StatementUse use(stmt);
    BindKey(stmt, key);
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        // The text is fetched before its size, so the size is that of the UTF-8 form. The string
        // is copied out before the StatementUse resets the statement, which ends the pointer's
        // life.
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        int size = sqlite3_column_bytes(stmt, 0);
        return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size))
                    : std::string();
    }
    if (rc != SQLITE_DONE) ReportReadError();
    return def;
}

void SettingsDb::SetInt(const std::string& key, int value) { Write(false, key, std::to_string(value)); }

void SettingsDb::SetString(const std::string& key, const std::string& value) { Write(true, key, value); }

void SettingsDb::Write(bool isString, const std::string& key, const std::string& value) {
    // PrepareStatements hands over all its statements or none, so testing one is enough.
    if (!stmts_.setInt) {
        Log::Error("settings store " + path_ + ": writing \"" + key + "\" failed (no store)");
        return;
    }
    // Kept until the file has committed it, so a failure anywhere before can put it back.
    unsaved_[{isString, key}] = value;
    // Opens the transaction at the first held write. If Begin fails, the write below still runs
    // and commits by itself.
    if (onDisk_ && !txOpen_ && (groupDepth_ > 0 || hold_)) Begin();
    sqlite3_stmt* stmt = isString ? stmts_.setString.get() : stmts_.setInt.get();
    if (StepWrite(stmt, key, isString, value)) {
        if (onDisk_ && !txOpen_) unsaved_.clear();  // committed on its own
        SavePoint();
        return;
    }
    const std::string error = sqlite3_errmsg(db_.get());
    if (!onDisk_) {
        Log::Error("settings store " + path_ + ": writing \"" + key + "\" failed (" + error + ")");
        return;
    }
    // The run goes on in memory, with what the file held and every change it has not committed.
    Log::Error("settings store " + path_ + ": writing \"" + key + "\" failed (" + error +
               "); keeping settings in memory until the file can be written again");
    // SQLite may already have rolled back on its own after some errors, such as a full disk.
    // Rolling back before the copy leaves it with committed values only; unsaved_ then goes on
    // top.
    if (!sqlite3_get_autocommit(db_.get())) Exec(db_.get(), "ROLLBACK");
    FallBackToMemory(db_.get());
}

void SettingsDb::SavePoint() {
    if (groupDepth_ > 0 || hold_) return;
    Flush();
}

void SettingsDb::Flush() {
    // A Flush inside a group must not commit half of it; the outermost EndGroup does the saving.
    if (groupDepth_ > 0) return;
    if (!onDisk_) {
        TryWriteBack(false);
    } else if (txOpen_) {
        Commit();
    }
}

void SettingsDb::HoldWritesUntilFlush(bool hold) {
    // Set before the Flush: if a group is open, Flush does nothing, and EndGroup then sees hold_
    // off and commits.
    hold_ = hold;
    if (!hold) Flush();
}

bool SettingsDb::Begin() {
    // IMMEDIATE takes the write lock now, so a locked file shows here and not in the middle of the
    // writes.
    if (Exec(db_.get(), "BEGIN IMMEDIATE")) {
        txOpen_ = true;
        return true;
    }
    Log::Error("settings store " + path_ + ": cannot start a transaction (" + sqlite3_errmsg(db_.get()) +
               "); writing the values one by one");
    return false;
}

void SettingsDb::Commit() {
    txOpen_ = false;
    if (Exec(db_.get(), "COMMIT")) {
        unsaved_.clear();
        return;
    }
    Log::Error("settings store " + path_ + ": committing a transaction failed (" + sqlite3_errmsg(db_.get()) +
               "); keeping settings in memory until the file can be written again");
    if (!sqlite3_get_autocommit(db_.get())) Exec(db_.get(), "ROLLBACK");
    FallBackToMemory(db_.get());
}

void SettingsDb::BeginGroup() {
    // The depth is counted in memory mode too, so that each EndGroup has its match. A transaction
    // already open for held writes is joined.
    if (groupDepth_++ > 0 || !onDisk_ || txOpen_) return;
    Begin();
}

void SettingsDb::EndGroup() {
    // With two nested groups the depth goes 2, 1, 0, and only the step to 0 saves. While hold_ is
    // on, even that waits for Flush.
    if (groupDepth_ == 0 || --groupDepth_ > 0) return;
    SavePoint();
}

}  // namespace eng

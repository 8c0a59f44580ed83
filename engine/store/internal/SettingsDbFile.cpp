#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/app/Log.h"
#include "engine/store/internal/SettingsDb.h"

// Opening the file (its checks, moving a damaged one aside), the fall back to memory when the disk says no,
// and writing the changes kept in memory back once the file takes writes again.

namespace fs = std::filesystem;

namespace eng {
namespace {

// Marks a database as ours, so a foreign SQLite file at the path counts as a wrong schema.
constexpr int kApplicationId = 0x45535354;  // "ESST"
constexpr int kSchemaVersion = 1;

// The schema statements double as the write probe on every open: setting the header fields is a real
// commit, so a file we can read but not write is found before the game relies on it.
constexpr const char* kSchemaSql =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS ints(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS strings(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
    "PRAGMA application_id = 1163088724;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(kApplicationId == 1163088724);
static_assert(kSchemaVersion == 1);

// Sibling files SQLite may keep next to the database; they belong to it and move with it.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};
// What a failed attempt may leave behind: the store's file, its log and its shared-memory index.
constexpr const char* kLeftovers[] = {"", "-wal", "-shm"};

bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Runs a single-row pragma that returns an int; false on error (message in *error).
bool PragmaInt(sqlite3* db, const char* sql, int* out, int* rc, std::string* error) {
    sqlite3_stmt* raw = nullptr;
    *rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (*rc == SQLITE_OK) {
        *rc = sqlite3_step(raw);
        if (*rc == SQLITE_ROW) *out = sqlite3_column_int(raw, 0);
    }
    if (*rc != SQLITE_ROW) *error = sqlite3_errmsg(db);
    sqlite3_finalize(raw);
    return *rc == SQLITE_ROW;
}

// What a path holds when it is not a regular file, for the log; "" for a regular file or nothing.
std::string NotAFile(const fs::file_status& status) {
    switch (status.type()) {
        case fs::file_type::regular:
        case fs::file_type::not_found:
        case fs::file_type::none:
            return "";
        case fs::file_type::directory:
            return "a directory";
        case fs::file_type::character:
            return "a character device";
        case fs::file_type::block:
            return "a block device";
        case fs::file_type::fifo:
            return "a named pipe";
        case fs::file_type::socket:
            return "a socket";
        default:
            return "not a regular file";
    }
}

// A path as the body of a "file:" URI: the characters URIs give a meaning to are escaped.
std::string UriPath(const std::string& path) {
    std::string out;
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

void SettingsDb::DbClose::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SettingsDb::StmtFinalize::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

void SettingsDb::Open() {
    std::error_code ec;
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
        Log::Error("settings store " + path_ + " cannot be written (cannot create folder " + parent.string() +
                   ": " + ec.message() + "); keeping settings in memory for this run");
        FallBackToMemory(nullptr);
        return;
    }

    for (int pass = 0; pass < 2; ++pass) {
        Attempt a = TryOpenFile();
        if (a.result == Attempt::Result::Ok) {
            std::string error;
            if (PrepareStatements(a.db.get(), &stmts_, &error)) {
                db_ = std::move(a.db);
                onDisk_ = true;
                // After a move aside the corrupt line has already said the store starts from defaults.
                if (a.created && pass == 0)
                    Log::Info("settings store " + path_ + " not found; starting from defaults");
                if (a.empty && pass == 0)
                    Log::Info("settings store " + path_ + " was empty; starting from defaults");
                return;
            }
            a.result = Attempt::Result::Damaged;
            a.reason = "unexpected schema: " + error;
        }
        if (a.result == Attempt::Result::Damaged && pass == 0) {
            // Leave the damaged file exactly as it is for whoever looks at it later.
            if (a.db)
                sqlite3_db_config(a.db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1,
                                  static_cast<int*>(nullptr));
            a.db.reset();
            if (MoveAside(a.what, a.reason)) continue;
            // The file stays as it is; nothing of this run may go over it.
            canWriteBack_ = false;
            FallBackToMemory(nullptr);
            return;
        }

        // Cannot be written: start from what the file holds, read-only if need be.
        Db readOnly;
        std::string unreadable;
        sqlite3* source = a.readable ? a.db.get() : nullptr;
        if (!source && !a.created && !a.empty) {
            readOnly = OpenReadOnly(&unreadable);
            source = readOnly.get();
        }
        canWriteBack_ = source != nullptr || a.created || a.empty;
        FallBackToMemory(source);
        if (source)
            Log::Error(
                "settings store " + path_ + " cannot be written (" + a.reason +
                "); starting from the saved progress and keeping this run's changes in memory until it "
                "can be written");
        else
            Log::Error("settings store " + path_ + " cannot be written (" + a.reason + ")" +
                       (unreadable.empty() ? "" : " nor read (" + unreadable + ")") +
                       "; keeping settings in memory for this run");
        a.db.reset();
        readOnly.reset();
        RemoveLeftovers(a.existed);
        return;
    }
}

SettingsDb::Attempt SettingsDb::TryOpenFile() const {
    Attempt a;
    std::error_code ec;
    for (int i = 0; i < 3; ++i) a.existed[i] = fs::exists(fs::symlink_status(path_ + kLeftovers[i], ec));
    // Follows links: a link to a store elsewhere is fine, a link to a device or a pipe is not.
    fs::file_status status = fs::status(path_, ec);
    if (fs::is_directory(status)) {
        a.result = Attempt::Result::Damaged;
        a.reason = "the path is a directory";
        return a;
    }
    if (std::string kind = NotAFile(status); !kind.empty()) {
        a.result = Attempt::Result::Damaged;
        a.what = "unusable";
        a.reason = "the path leads to " + kind + ", not a regular file";
        return a;
    }
    a.created = !fs::exists(status);
    a.empty = !a.created && fs::file_size(path_, ec) == 0 && !ec;

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    a.db.reset(raw);
    if (rc != SQLITE_OK) {
        a.reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        a.db.reset();
        return a;
    }
    sqlite3_busy_timeout(raw, 1000);
    if (!CheckContents(raw, a)) return a;
    if (sqlite3_db_readonly(raw, "main") == 1) {
        a.reason = "the file is read-only";
        return a;
    }

    // A write-ahead log with synchronous=NORMAL: a commit is one append to the log and no sync; the log
    // is synced only when it is copied back into the file (a checkpoint). A killed process's committed
    // frames are in the operating system's cache and replayed on the next open; an OS crash may lose the
    // commits since the last checkpoint but leaves a sound file.
    if (!Exec(raw, "PRAGMA journal_mode = WAL") || !Exec(raw, "PRAGMA synchronous = NORMAL")) {
        const int code = sqlite3_errcode(raw);
        a.result = IsDamage(code) ? Attempt::Result::Damaged : Attempt::Result::Unusable;
        a.reason = sqlite3_errmsg(raw);
        return a;
    }
    // The probe's commit is the first write into the log. A log that was not there (or was empty) before
    // this open holds no older frames, so the sync SQLite gives a new log's header (and its folder) guards
    // nothing yet; skipping it takes two syncs off every start. The log is still synced before it is
    // copied into the file, as always.
    std::error_code logEc;
    const bool freshLog = !a.existed[1] || fs::file_size(path_ + "-wal", logEc) == 0 || logEc;
    if (freshLog) Exec(raw, "PRAGMA synchronous = OFF");
    rc = sqlite3_exec(raw, kSchemaSql, nullptr, nullptr, nullptr);
    if (freshLog && !Exec(raw, "PRAGMA synchronous = NORMAL") && rc == SQLITE_OK) rc = sqlite3_errcode(raw);
    if (rc != SQLITE_OK) {
        a.result = IsDamage(rc) ? Attempt::Result::Damaged : Attempt::Result::Unusable;
        a.reason = sqlite3_errmsg(raw);
        if (!sqlite3_get_autocommit(raw)) Exec(raw, "ROLLBACK");
        return a;
    }
    a.result = Attempt::Result::Ok;
    return a;
}

bool SettingsDb::CheckContents(sqlite3* raw, Attempt& a) const {
    auto fail = [&](int code) {
        a.result = IsDamage(code) ? Attempt::Result::Damaged : Attempt::Result::Unusable;
        a.reason = sqlite3_errmsg(raw);
        return false;
    };

    // quick_check reads every page: a truncated or overwritten file shows here, not on a later read.
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(raw, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(check);
    std::string verdict;
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        verdict = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return fail(rc);
    if (verdict != "ok") {
        a.result = Attempt::Result::Damaged;
        a.reason = "integrity check: " + verdict;
        return false;
    }

    // SQLite keeps no page checksums; a file cut inside its last page can still pass quick_check, but
    // SQLite only ever writes whole pages, so a size that is not a multiple of the page size is damage.
    int pageSize = 0;
    std::string error;
    if (!PragmaInt(raw, "PRAGMA page_size", &pageSize, &rc, &error)) return fail(rc);
    std::error_code ec;
    uintmax_t fileSize = fs::file_size(path_, ec);
    if (!ec && pageSize > 0 && fileSize % static_cast<uintmax_t>(pageSize) != 0) {
        a.result = Attempt::Result::Damaged;
        a.reason = "file size " + std::to_string(fileSize) + " is not a whole number of " +
                   std::to_string(pageSize) + "-byte pages";
        return false;
    }

    int tables = 0, appId = 0, version = 0;
    if (!PragmaInt(raw, "SELECT count(*) FROM sqlite_master", &tables, &rc, &error) ||
        !PragmaInt(raw, "PRAGMA application_id", &appId, &rc, &error) ||
        !PragmaInt(raw, "PRAGMA user_version", &version, &rc, &error))
        return fail(rc);
    if (tables > 0 && (appId != kApplicationId || version != kSchemaVersion)) {
        a.result = Attempt::Result::Damaged;
        a.reason = "unexpected schema: application_id " + std::to_string(appId) + ", user_version " +
                   std::to_string(version);
        return false;
    }
    a.readable = tables > 0;
    return true;
}

SettingsDb::Db SettingsDb::OpenReadOnly(std::string* reason) const {
    // A plain read-only open still needs the log's shared-memory index; an immutable one reads the file
    // alone, which is what a read-only folder or a full disk leaves possible.
    const std::string names[2] = {path_, "file:" + UriPath(path_) + "?immutable=1"};
    for (int i = 0; i < 2; ++i) {
        sqlite3* raw = nullptr;
        const int flags = SQLITE_OPEN_READONLY | (i == 1 ? SQLITE_OPEN_URI : 0);
        const int rc = sqlite3_open_v2(names[i].c_str(), &raw, flags, nullptr);
        Db db(raw);
        Attempt a;
        if (rc != SQLITE_OK) {
            *reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
            continue;
        }
        if (CheckContents(raw, a) && a.readable) return db;
        *reason = a.reason.empty() ? "it holds no saved progress" : a.reason;
    }
    return Db();
}

void SettingsDb::RemoveLeftovers(const bool existedBefore[3]) const {
    std::error_code ec;
    for (int i = 0; i < 3; ++i) {
        if (existedBefore[i]) continue;
        const std::string file = path_ + kLeftovers[i];
        const fs::file_status status = fs::symlink_status(file, ec);
        if (!fs::is_regular_file(status)) continue;
        // The index is rebuilt from the log; an empty file or log holds nothing. A log with content stays.
        if (i == 2 || fs::file_size(file, ec) == 0) fs::remove(file, ec);
    }
}

bool SettingsDb::MoveAside(const std::string& what, const std::string& reason) {
    auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::string base = path_ + ".corrupt-" + std::to_string(now);
    std::string target = base;
    std::error_code ec;
    // Older damaged copies are kept; a second one in the same second gets a counter.
    for (int n = 1; fs::exists(fs::symlink_status(target, ec)); ++n) target = base + "-" + std::to_string(n);

    // A link is moved itself, never what it leads to.
    fs::rename(path_, target, ec);
    if (ec) {
        Log::Error("settings store " + path_ + " is " + what + " (" + reason +
                   ") and cannot be moved aside (" + ec.message() +
                   "); keeping settings in memory for this run");
        return false;
    }
    for (const char* suffix : kSidecars) {
        std::string side = path_ + suffix;
        if (!fs::exists(fs::symlink_status(side, ec))) continue;
        // The shared-memory index and empty logs carry nothing; a log with content goes with its file.
        uintmax_t size = fs::file_size(side, ec);
        bool worthKeeping = std::string(suffix) != "-shm" && !ec && size > 0;
        if (worthKeeping) fs::rename(side, target + suffix, ec);
        // A log left behind would be replayed into the fresh file, so it must not stay.
        if (!worthKeeping || ec) fs::remove(side, ec);
    }
    Log::Warning("settings store " + path_ + " is " + what + " (" + reason + "); moved to " + target +
                 ", starting from defaults");
    return true;
}

void SettingsDb::FallBackToMemory(sqlite3* from) {
    onDisk_ = false;
    txOpen_ = false;
    ++memorySpells_;
    stmts_ = Statements();

    auto openMemory = [](sqlite3* source) -> Db {
        sqlite3* raw = nullptr;
        if (sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            sqlite3_close_v2(raw);
            return Db();
        }
        Db mem(raw);
        if (source) {
            sqlite3_backup* backup = sqlite3_backup_init(raw, "main", source, "main");
            if (!backup) return Db();
            sqlite3_backup_step(backup, -1);
            if (sqlite3_backup_finish(backup) != SQLITE_OK) return Db();
        }
        if (!Exec(raw, kSchemaSql)) return Db();
        return mem;
    };

    // Keep the old connection alive until the copy is taken; it may be db_ itself.
    Db mem = openMemory(from);
    std::string error;
    if (!mem || !PrepareStatements(mem.get(), &stmts_, &error)) {
        mem = openMemory(nullptr);
        if (!mem || !PrepareStatements(mem.get(), &stmts_, &error)) {
            Log::Error("settings store " + path_ +
                       ": cannot create an in-memory store; settings are not kept");
            mem.reset();
        }
    }
    // The copy holds what the file had committed; the changes it never took go on top.
    if (mem)
        for (const auto& [id, value] : unsaved_)
            StepWrite(id.first ? stmts_.setString.get() : stmts_.setInt.get(), id.second, id.first, value);
    db_ = std::move(mem);
}

bool SettingsDb::PrepareStatements(sqlite3* db, Statements* out, std::string* error) {
    const char* sql[4] = {
        "SELECT value FROM ints WHERE key = ?1",
        "INSERT INTO ints(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
        "SELECT value FROM strings WHERE key = ?1",
        ("INSERT INTO strings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
         "excluded.value"),
    };
    Stmt prepared[4];
    for (int i = 0; i < 4; ++i) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(db, sql[i], -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
            *error = sqlite3_errmsg(db);
            sqlite3_finalize(raw);
            return false;
        }
        prepared[i].reset(raw);
    }
    out->getInt = std::move(prepared[0]);
    out->setInt = std::move(prepared[1]);
    out->getString = std::move(prepared[2]);
    out->setString = std::move(prepared[3]);
    return true;
}

void SettingsDb::TryWriteBack(bool force) {
    if (onDisk_ || unsaved_.empty() || !canWriteBack_) return;
    const auto now = std::chrono::steady_clock::now();
    if (!force && lastTry_ != std::chrono::steady_clock::time_point{} && now - lastTry_ < retryInterval_)
        return;
    lastTry_ = now;

    std::error_code ec;
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    Attempt a = TryOpenFile();
    Statements written;
    std::string error;
    // Only the changes the file missed, in one transaction: keys this run never changed keep the file's
    // values, and every value written is the newest the run has.
    bool ok = a.result == Attempt::Result::Ok && PrepareStatements(a.db.get(), &written, &error) &&
              Exec(a.db.get(), "BEGIN IMMEDIATE");
    for (auto it = unsaved_.begin(); ok && it != unsaved_.end(); ++it) {
        sqlite3_stmt* stmt = it->first.first ? written.setString.get() : written.setInt.get();
        ok = StepWrite(stmt, it->first.second, it->first.first, it->second);
    }
    ok = ok && Exec(a.db.get(), "COMMIT");
    if (!ok) {
        if (a.db && !sqlite3_get_autocommit(a.db.get())) Exec(a.db.get(), "ROLLBACK");
        written = Statements();
        a.db.reset();
        RemoveLeftovers(a.existed);
        return;
    }
    const size_t saved = unsaved_.size();
    unsaved_.clear();
    stmts_ = std::move(written);
    db_ = std::move(a.db);
    onDisk_ = true;
    Log::Info("settings store " + path_ + " can be written again; saved the " + std::to_string(saved) +
              " change(s) kept in memory");
}

}  // namespace eng

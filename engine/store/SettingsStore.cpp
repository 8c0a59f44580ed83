#include "engine/store/SettingsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/app/Log.h"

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

bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Resets a statement however the use ends, so no read transaction stays open.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StatementUse() {
        sqlite3_reset(stmt_);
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

}  // namespace

void SettingsStore::DbClose::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SettingsStore::StmtFinalize::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

struct SettingsStore::Attempt {
    enum class Result { Ok, Damaged, Unusable };
    Result result = Result::Unusable;
    Db db;
    std::string reason;
    // The file did not exist before this attempt.
    bool created = false;
    // The connection holds a valid store of ours that can still be read (worth copying to memory).
    bool readable = false;
};

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) { Open(); }

SettingsStore::~SettingsStore() = default;

void SettingsStore::Open() {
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
            if (PrepareStatements(a.db.get(), &error)) {
                db_ = std::move(a.db);
                onDisk_ = true;
                // After a move aside the corrupt line has already said the store starts from defaults.
                if (a.created && pass == 0)
                    Log::Info("settings store " + path_ + " not found; starting from defaults");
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
            if (MoveAside(a.reason)) continue;
            FallBackToMemory(nullptr);
            return;
        }
        Log::Error("settings store " + path_ + " cannot be written (" + a.reason +
                   "); keeping settings in memory for this run");
        FallBackToMemory(a.readable ? a.db.get() : nullptr);
        return;
    }
}

SettingsStore::Attempt SettingsStore::TryOpenFile() const {
    Attempt a;
    std::error_code ec;
    fs::file_status status = fs::status(path_, ec);
    if (fs::is_directory(status)) {
        a.result = Attempt::Result::Damaged;
        a.reason = "the path is a directory";
        return a;
    }
    a.created = !fs::exists(status);

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    a.db.reset(raw);
    if (rc != SQLITE_OK) {
        a.reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        a.db.reset();
        return a;
    }
    sqlite3_busy_timeout(raw, 1000);

    auto fail = [&](int code) {
        a.result = IsDamage(code) ? Attempt::Result::Damaged : Attempt::Result::Unusable;
        a.reason = sqlite3_errmsg(raw);
        return std::move(a);
    };

    // quick_check reads every page: a truncated or overwritten file shows here, not on a later read.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(raw, "PRAGMA quick_check", -1, &check, nullptr);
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
        return a;
    }

    // SQLite keeps no page checksums; a file cut inside its last page can still pass quick_check, but
    // SQLite only ever writes whole pages, so a size that is not a multiple of the page size is damage.
    int pageSize = 0;
    std::string error;
    if (!PragmaInt(raw, "PRAGMA page_size", &pageSize, &rc, &error)) return fail(rc);
    uintmax_t fileSize = fs::file_size(path_, ec);
    if (!ec && pageSize > 0 && fileSize % static_cast<uintmax_t>(pageSize) != 0) {
        a.result = Attempt::Result::Damaged;
        a.reason = "file size " + std::to_string(fileSize) + " is not a whole number of " +
                   std::to_string(pageSize) + "-byte pages";
        return a;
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
        return a;
    }
    a.readable = tables > 0;
    if (sqlite3_db_readonly(raw, "main") == 1) {
        a.reason = "the file is read-only";
        return a;
    }

    // WAL with synchronous=FULL: a commit is one append to the log plus one fsync, and a killed
    // process's committed frames are replayed on the next open.
    if (sqlite3_exec(raw, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(raw, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(sqlite3_errcode(raw));
    rc = sqlite3_exec(raw, kSchemaSql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Attempt failed = fail(rc);
        sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
        return failed;
    }
    a.result = Attempt::Result::Ok;
    return a;
}

bool SettingsStore::MoveAside(const std::string& reason) {
    auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::string base = path_ + ".corrupt-" + std::to_string(now);
    std::string target = base;
    std::error_code ec;
    // Older damaged copies are kept; a second one in the same second gets a counter.
    for (int n = 1; fs::exists(fs::symlink_status(target, ec)); ++n) target = base + "-" + std::to_string(n);

    fs::rename(path_, target, ec);
    if (ec) {
        Log::Error("settings store " + path_ + " is corrupt (" + reason + ") and cannot be moved aside (" +
                   ec.message() + "); keeping settings in memory for this run");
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
    Log::Warning("settings store " + path_ + " is corrupt (" + reason + "); moved to " + target +
                 ", starting from defaults");
    return true;
}

void SettingsStore::FallBackToMemory(sqlite3* from) {
    onDisk_ = false;
    // The copy below takes the open transaction's writes along; the file's connection then rolls it back.
    groupOpen_ = false;
    getInt_.reset();
    setInt_.reset();
    getString_.reset();
    setString_.reset();

    auto openMemory = [](bool copyFrom, sqlite3* source) -> Db {
        sqlite3* raw = nullptr;
        if (sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            sqlite3_close_v2(raw);
            return Db();
        }
        Db mem(raw);
        if (copyFrom && source) {
            sqlite3_backup* backup = sqlite3_backup_init(raw, "main", source, "main");
            if (!backup) return Db();
            sqlite3_backup_step(backup, -1);
            if (sqlite3_backup_finish(backup) != SQLITE_OK) return Db();
        }
        if (sqlite3_exec(raw, kSchemaSql, nullptr, nullptr, nullptr) != SQLITE_OK) return Db();
        return mem;
    };

    // Keep the old connection alive until the copy is taken; it may be db_ itself.
    Db mem = openMemory(true, from);
    std::string error;
    if (!mem || !PrepareStatements(mem.get(), &error)) {
        mem = openMemory(false, nullptr);
        if (!mem || !PrepareStatements(mem.get(), &error)) {
            Log::Error("settings store " + path_ +
                       ": cannot create an in-memory store; settings are not kept");
            mem.reset();
        }
    }
    db_ = std::move(mem);
}

bool SettingsStore::PrepareStatements(sqlite3* db, std::string* error) {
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
    getInt_ = std::move(prepared[0]);
    setInt_ = std::move(prepared[1]);
    getString_ = std::move(prepared[2]);
    setString_ = std::move(prepared[3]);
    return true;
}

void SettingsStore::ReportReadError() const {
    if (readErrorReported_) return;
    readErrorReported_ = true;
    Log::Error("settings store " + path_ + ": reading failed (" + sqlite3_errmsg(db_.get()) +
               "); returning defaults");
}

bool SettingsStore::HasInt(const std::string& key) const {
    if (!getInt_) return false;
    StatementUse use(getInt_.get());
    BindKey(getInt_.get(), key);
    int rc = sqlite3_step(getInt_.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportReadError();
    return rc == SQLITE_ROW;
}

int SettingsStore::GetInt(const std::string& key, int def) const {
    if (!getInt_) return def;
    StatementUse use(getInt_.get());
    BindKey(getInt_.get(), key);
    int rc = sqlite3_step(getInt_.get());
    if (rc == SQLITE_ROW) return sqlite3_column_int(getInt_.get(), 0);
    if (rc != SQLITE_DONE) ReportReadError();
    return def;
}

bool SettingsStore::HasString(const std::string& key) const {
    if (!getString_) return false;
    StatementUse use(getString_.get());
    BindKey(getString_.get(), key);
    int rc = sqlite3_step(getString_.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportReadError();
    return rc == SQLITE_ROW;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& def) const {
    if (!getString_) return def;
    StatementUse use(getString_.get());
    BindKey(getString_.get(), key);
    int rc = sqlite3_step(getString_.get());
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(getString_.get(), 0);
        int size = sqlite3_column_bytes(getString_.get(), 0);
        return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size))
                    : std::string();
    }
    if (rc != SQLITE_DONE) ReportReadError();
    return def;
}

void SettingsStore::SetInt(const std::string& key, int value) { Write(false, key, nullptr, value); }

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    Write(true, key, &value, 0);
}

void SettingsStore::Write(bool isString, const std::string& key, const std::string* text, int value) {
    // A failed write on the file moves the store to memory (with what the file held) and retries there,
    // so the rest of the run still reads back what it wrote.
    for (int pass = 0; pass < 2; ++pass) {
        sqlite3_stmt* stmt = isString ? setString_.get() : setInt_.get();
        if (!stmt) {
            Log::Error("settings store " + path_ + ": writing \"" + key + "\" failed (no store)");
            return;
        }
        int rc;
        std::string error;
        {
            StatementUse use(stmt);
            BindKey(stmt, key);
            if (isString)
                sqlite3_bind_text(stmt, 2, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_int(stmt, 2, value);
            rc = sqlite3_step(stmt);
            if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_.get());
        }
        if (rc == SQLITE_DONE) return;
        if (!onDisk_) {
            Log::Error("settings store " + path_ + ": writing \"" + key + "\" failed (" + error + ")");
            return;
        }
        Log::Error("settings store " + path_ + ": writing \"" + key + "\" failed (" + error +
                   "); keeping settings in memory for this run");
        FallBackToMemory(db_.get());
    }
}

void SettingsStore::BeginGroup() {
    if (groupDepth_++ > 0 || !onDisk_) return;
    if (sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
        groupOpen_ = true;
        return;
    }
    Log::Error("settings store " + path_ + ": cannot start a transaction (" + sqlite3_errmsg(db_.get()) +
               "); writing the values one by one");
}

void SettingsStore::EndGroup() {
    if (groupDepth_ == 0 || --groupDepth_ > 0 || !groupOpen_) return;
    groupOpen_ = false;
    if (sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    Log::Error("settings store " + path_ + ": committing a transaction failed (" + sqlite3_errmsg(db_.get()) +
               "); keeping settings in memory for this run");
    FallBackToMemory(db_.get());
}

}  // namespace eng

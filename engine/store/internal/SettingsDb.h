#pragma once
// SettingsDb: what stands behind a SettingsStore (see SettingsStore.h for the promises it keeps): the SQLite
// connection and its statements, the opening of the file with its checks, moving a damaged file aside,
// the in-memory fallback and the changes it keeps for the file. Owned by its SettingsStore.
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SettingsDb {
public:
    explicit SettingsDb(std::string path);
    // Commits held writes, and makes a last try to save changes kept in memory.
    ~SettingsDb();
    SettingsDb(const SettingsDb&) = delete;
    SettingsDb& operator=(const SettingsDb&) = delete;

    bool HasInt(const std::string& key) const;
    int GetInt(const std::string& key, int def) const;
    void SetInt(const std::string& key, int value);

    bool HasString(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& def) const;
    void SetString(const std::string& key, const std::string& value);

    // The file path given to the constructor.
    const std::string& Path() const { return path_; }
    // True while writes reach the file; false while the store keeps this run's changes in memory.
    bool IsOpen() const { return onDisk_; }
    // How many times since the store opened it had to start keeping changes in memory (at the open, or
    // when a write failed). The UI tells the player once for each.
    int MemorySpells() const { return memorySpells_; }
    // Changes not yet in the file: held for the next Flush, or kept in memory while the file refuses them.
    size_t UnsavedChanges() const { return unsaved_.size(); }

    // true: writes outside a SettingsTransaction wait for Flush and are committed together; false (the
    // default): each is committed when it is made. Switching off commits what is held.
    void HoldWritesUntilFlush(bool hold);
    // Commits the held writes. While changes are kept in memory, tries to write them to the file (at
    // most once per retry interval).
    void Flush();
    // The least time between two tries to write changes kept in memory (default 1 s).
    void SetRetryInterval(std::chrono::milliseconds interval) { retryInterval_ = interval; }

    // The outermost SettingsTransaction opens and commits the file's transaction.
    void BeginGroup();
    void EndGroup();

private:
    struct DbClose {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalize {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Db = std::unique_ptr<sqlite3, DbClose>;
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;
    struct Statements {
        Stmt getInt, setInt, getString, setString;
    };
    // A change not yet in the file: (is a string, key) -> the value (an int is kept as its decimal text).
    using Changes = std::map<std::pair<bool, std::string>, std::string>;

    // One opening attempt of the file; its outcome decides between use, moving aside and memory.
    struct Attempt {
        enum class Result { Ok, Damaged, Unusable };
        Result result = Result::Unusable;
        Db db;
        std::string reason;
        // "corrupt" for a damaged store, "unusable" for a path that holds no regular file.
        std::string what = "corrupt";
        // The file did not exist before this attempt / it existed with no bytes at all.
        bool created = false;
        bool empty = false;
        // The connection holds a valid store of ours that can still be read (worth copying to memory).
        bool readable = false;
        // Which of the store's file, its log and its shared-memory index existed before the attempt.
        bool existed[3] = {false, false, false};
    };

    void Open();
    Attempt TryOpenFile() const;
    // quick_check, whole pages and our schema; false with a.result and a.reason set when they fail.
    bool CheckContents(sqlite3* raw, Attempt& a) const;
    // Opens the file for reading only (read-only, or as an immutable file when even reading needs files
    // that cannot be created); null with the reason when it cannot be read as a store of ours.
    Db OpenReadOnly(std::string* reason) const;
    bool MoveAside(const std::string& what, const std::string& reason);
    // Switches to an in-memory database, copying whatever `from` still holds (may be null), then the
    // changes not yet in the file.
    void FallBackToMemory(sqlite3* from);
    // Removes what a failed attempt created and no connection uses: the shared-memory index, an empty log
    // and an empty store file.
    void RemoveLeftovers(const bool existedBefore[3]) const;
    // The four statements on db; false (with the reason) if the schema does not fit.
    static bool PrepareStatements(sqlite3* db, Statements* out, std::string* error);
    static bool Exec(sqlite3* db, const char* sql);
    static bool StepWrite(sqlite3_stmt* stmt, const std::string& key, bool isString,
                          const std::string& value);
    void Write(bool isString, const std::string& key, const std::string& value);
    // The end of a save: commits unless writes are held; in memory, tries the file again.
    void SavePoint();
    bool Begin();
    void Commit();
    void TryWriteBack(bool force);
    // Whether the lookup statement (one of the two get statements) finds the key; false without it.
    bool HasKey(sqlite3_stmt* lookup, const std::string& key) const;
    void ReportReadError() const;

    std::string path_;
    bool onDisk_ = false;
    mutable bool readErrorReported_ = false;
    int groupDepth_ = 0;
    bool hold_ = false;
    bool txOpen_ = false;  // a transaction is open on the file
    int memorySpells_ = 0;
    // In memory: whether the changes may go over the file once it takes writes (false when the run started
    // from defaults beside a file that could not be read, so saving would put older values over newer).
    bool canWriteBack_ = true;
    bool refusalReported_ = false;
    Changes unsaved_;
    std::chrono::milliseconds retryInterval_{1000};
    std::chrono::steady_clock::time_point lastTry_{};
    // Declared before the statements so they are finalized before the connection closes.
    Db db_;
    Statements stmts_;
};

}  // namespace eng

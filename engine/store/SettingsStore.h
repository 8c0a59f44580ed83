#pragma once
// SettingsStore: persistent key-value store of 32-bit ints and strings in one SQLite file. Owns its
// connection and statements; values are returned by copy.
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// Ints and strings live in separate tables, so one key may hold an int and a string at the same time.
// The file is a write-ahead log with synchronous=NORMAL: a committed write survives the process being
// killed; an OS crash or power cut may take back the last commits but never leaves the file damaged.
// By default every Set is its own commit; HoldWritesUntilFlush(true) keeps the writes of a frame in one
// transaction that Flush (the engine's end of frame) commits. Writes that must land together go inside a
// SettingsTransaction.
//
// When the disk says no: a damaged file, or a path that is not a regular file (a device, a pipe, a link to
// one), is moved aside and the store starts empty. A file that cannot be written (a read-only or full disk,
// a folder without permission) is read as it is, and this run's changes are kept in memory; every later
// save tries the file again and, once it takes writes, stores the changes it missed in one transaction.
// Nothing throws.
class SettingsStore {
public:
    explicit SettingsStore(std::string path);
    // Commits held writes, and makes a last try to save changes kept in memory.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool HasInt(const std::string& key) const;
    int GetInt(const std::string& key, int def) const;
    void SetInt(const std::string& key, int value);

    bool HasString(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& def) const;
    void SetString(const std::string& key, const std::string& value);

    // The oldest store of this process open on `path` (spelled as given to its constructor), or nullptr.
    // Tools that look into a running game read and write through it: a second connection to the same
    // file would not see the first one's log where file locks do nothing (the browser's file system).
    static SettingsStore* OpenAt(const std::string& path);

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

private:
    friend class SettingsTransaction;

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
    struct Attempt;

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
    static bool StepWrite(sqlite3_stmt* stmt, const std::string& key, bool isString,
                          const std::string& value);
    void Write(bool isString, const std::string& key, const std::string& value);
    // The end of a save: commits unless writes are held; in memory, tries the file again.
    void SavePoint();
    bool Begin();
    void Commit();
    void TryWriteBack(bool force);
    void ReportReadError() const;
    // The outermost SettingsTransaction opens and commits the file's transaction.
    void BeginGroup();
    void EndGroup();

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

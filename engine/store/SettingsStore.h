#pragma once
// SettingsStore: persistent key-value store of 32-bit ints and strings in one SQLite file. Owns its
// connection and statements; values are returned by copy.
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// Ints and strings live in separate tables, so one key may hold an int and a string at the same time.
// Every Set is its own committed transaction (write-ahead log, synchronous=FULL): once Set returns the
// value survives the process being killed. Writes that must land together go inside a SettingsTransaction.
// A damaged file is moved aside and the store starts empty; if the file cannot be used at all the store
// keeps its values in memory for the run. Nothing throws.
class SettingsStore {
public:
    explicit SettingsStore(std::string path);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool HasInt(const std::string& key) const;
    int GetInt(const std::string& key, int def) const;
    void SetInt(const std::string& key, int value);

    bool HasString(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& def) const;
    void SetString(const std::string& key, const std::string& value);

    // The file path given to the constructor.
    const std::string& Path() const { return path_; }
    // True while values are written to the file; false once the store has fallen back to memory.
    bool IsOpen() const { return onDisk_; }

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

    // One opening attempt of the file; its outcome decides between use, moving aside and memory.
    struct Attempt;

    void Open();
    Attempt TryOpenFile() const;
    bool MoveAside(const std::string& reason);
    // Switches to an in-memory database, copying whatever `from` still holds (may be null).
    void FallBackToMemory(sqlite3* from);
    // Prepares the four statements on db; false (members untouched) if the schema does not fit.
    bool PrepareStatements(sqlite3* db, std::string* error);
    void Write(bool isString, const std::string& key, const std::string* text, int value);
    void ReportReadError() const;
    // The outermost SettingsTransaction opens and commits the file's transaction.
    void BeginGroup();
    void EndGroup();

    std::string path_;
    bool onDisk_ = false;
    mutable bool readErrorReported_ = false;
    int groupDepth_ = 0;
    bool groupOpen_ = false;  // a transaction is open on the file
    // Declared before the statements so they are finalized before the connection closes.
    Db db_;
    Stmt getInt_;
    Stmt setInt_;
    Stmt getString_;
    Stmt setString_;
};

}  // namespace eng

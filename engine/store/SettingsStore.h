#pragma once
// SettingsStore: persistent key-value store of 32-bit ints and strings in one SQLite file. Owns its
// connection and statements; values are returned by copy.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace eng {

class SettingsDb;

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
    const std::string& Path() const;
    // True while writes reach the file; false while the store keeps this run's changes in memory.
    bool IsOpen() const;
    // How many times since the store opened it had to start keeping changes in memory (at the open, or
    // when a write failed). The UI tells the player once for each.
    int MemorySpells() const;
    // Changes not yet in the file: held for the next Flush, or kept in memory while the file refuses them.
    size_t UnsavedChanges() const;

    // true: writes outside a SettingsTransaction wait for Flush and are committed together; false (the
    // default): each is committed when it is made. Switching off commits what is held.
    void HoldWritesUntilFlush(bool hold);
    // Commits the held writes. While changes are kept in memory, tries to write them to the file (at
    // most once per retry interval).
    void Flush();
    // The least time between two tries to write changes kept in memory (default 1 s).
    void SetRetryInterval(std::chrono::milliseconds interval);

private:
    friend class SettingsTransaction;

    // The connection, its statements and the file's handling (engine/store/internal/).
    std::unique_ptr<SettingsDb> db_;
};

}  // namespace eng

/*
 * Runs the settings store against real SQLite files and checks what a later open, or a separate
 * connection, finds there. The base fixture gives each test its own folder and helpers that read
 * committed values, raw bytes and moved-aside copies; the disk fixture adds injected write
 * failures. Tests follow a common path: prepare or damage the file, start a log capture, open a
 * store, then close it and reopen the path. Scopes matter throughout, because closing a store or
 * ending a transaction is often the very step under test.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/store/DiskFaults.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/SettingsTransaction.h"

#if defined(__unix__) || defined(__APPLE__)
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
// Guards the tests that need fork, signals, named pipes or Unix sockets, so other platforms still
// build the rest.
#define STORE_TEST_HAS_FORK 1
#endif

namespace fs = std::filesystem;

namespace {

// Owns a folder that exists only for the running test. Several tests empty and recreate it between
// cases, so nothing may keep a file open there across cases.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The counter separates tests within one process, while the clock and the random number
        // separate processes running at the same time.
        dir_ = fs::temp_directory_path() /
               ("settings-store-test-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
                std::to_string(counter++) + "-" + std::to_string(std::random_device{}()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        eng::Log::SetEcho(false);
    }
    void TearDown() override {
        eng::Log::SetEcho(true);
        // With an error code, remove_all does not throw, so a file that cannot be deleted does not
        // turn a passed test into a failed one.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string DbPath() const { return (dir_ / "settings.db").string(); }

    // Files next to the store whose names start with "settings.db.corrupt-" (main files only).
    std::vector<fs::path> CorruptCopies() const {
        std::vector<fs::path> out;
        for (auto& entry : fs::directory_iterator(dir_)) {
            std::string name = entry.path().filename().string();
            // rfind with position 0 is a prefix test. A sidecar file sharing the prefix would
            // otherwise be counted as a second copy and break the checks for exactly one.
            if (name.rfind("settings.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos && name.find("-journal") == std::string::npos)
                out.push_back(entry.path());
        }
        return out;
    }

    // What another connection finds committed in the file; -1 when the key is not there.
    int Committed(const char* key) const {
        sqlite3* db = nullptr;
        // A read-only open never creates the file, so looking cannot change what is being tested.
        // A separate connection also sees none of the writes that the store is still holding or
        // has in an open transaction.
        sqlite3_open_v2(DbPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM ints WHERE key = ?1", -1, &stmt, nullptr);
        // SQLITE_STATIC makes SQLite use the caller's pointer without copying it; the key only has
        // to live until the finalize below.
        sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
        // Any result other than a row ends as -1, an error included. Tests should therefore not
        // store -1 in a key they look up here.
        const int value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return value;
    }

    // Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an
    // empty string, not as an error.
    static std::string ReadAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Replaces the whole content; the stream closes on return, so the bytes are in the file before
    // a store opens it.
    static void WriteAll(const fs::path& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    fs::path dir_;
};

// The first store is closed at the end of its block, so everything read after it comes from the
// file and not from the memory of the writer.
TEST_F(SettingsStoreTest, ValuesSurviveReopenAndIntsAndStringsAreKeptApart) {
    {
        eng::SettingsStore store(DbPath());
        ASSERT_TRUE(store.IsOpen());
        EXPECT_EQ(store.Path(), DbPath());
        // The same key is written as a number and as a string; neither may replace the other.
        store.SetInt("Level", 3);
        store.SetString("Level", "three");
        store.SetInt("Coin", 10);
        store.SetInt("Coin", -25);  // overwrite
        store.SetInt("Min", INT32_MIN);
        store.SetInt("Max", INT32_MAX);
        store.SetString("OnlyString", "");
        // The explicit length of 10 covers seven ASCII bytes, two bytes of the accented letter and
        // the zero byte. Without it the text would end at the zero byte, and the test would not
        // show that such bytes survive.
        store.SetString("Text", std::string("Cano 4 \xc3\xa9\0x", 10));
        // Visible at once, before any reopen.
        EXPECT_EQ(store.GetInt("Coin", 0), -25);
    }
    eng::LogCapture log;
    eng::SettingsStore store(DbPath());
    ASSERT_TRUE(store.IsOpen());
    // A sound existing file opens without a log line. The streamed message is evaluated only on
    // failure, so front() is not reached while the list is empty.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();

    EXPECT_EQ(store.GetInt("Level", 0), 3);
    EXPECT_EQ(store.GetString("Level", ""), "three");
    EXPECT_EQ(store.GetInt("Coin", 0), -25);
    EXPECT_EQ(store.GetInt("Min", 0), INT32_MIN);
    EXPECT_EQ(store.GetInt("Max", 0), INT32_MAX);
    EXPECT_EQ(store.GetString("Text", ""), std::string("Cano 4 \xc3\xa9\0x", 10));

    EXPECT_TRUE(store.HasString("OnlyString"));
    EXPECT_EQ(store.GetString("OnlyString", "def"), "");
    EXPECT_FALSE(store.HasInt("OnlyString"));
    // A key that exists only as the other kind counts as missing, so the caller's default comes
    // back.
    EXPECT_EQ(store.GetInt("OnlyString", 42), 42);
    EXPECT_TRUE(store.HasInt("Coin"));
    EXPECT_FALSE(store.HasString("Coin"));
    EXPECT_EQ(store.GetString("Coin", "none"), "none");
}

TEST_F(SettingsStoreTest, MissingFileAndFolderStartEmptyAndAreReported) {
    // Neither folder a nor folder b exists yet; the store has to create both.
    std::string path = (dir_ / "a" / "b" / "settings.db").string();
    eng::LogCapture log;
    eng::SettingsStore store(path);
    EXPECT_TRUE(store.IsOpen());
    EXPECT_FALSE(store.HasInt("Level"));
    EXPECT_FALSE(store.HasString("CurrentVehicle"));
    EXPECT_EQ(store.GetInt("Level", 1), 1);
    EXPECT_EQ(store.GetString("CurrentVehicle", "Human 0"), "Human 0");
    EXPECT_TRUE(log.Contains("settings store " + path + " not found; starting from defaults"));
    // The file is there although nothing was set: opening alone creates it.
    EXPECT_TRUE(fs::is_regular_file(path));
}

// One way of spoiling the path. The test calls make on an empty folder, opens a store there, and
// compares the moved copy with what make returned.
struct Damage {
    const char* name;
    // Puts something damaged at the path; returns the bytes expected in the moved-aside copy
    // (empty for a directory).
    std::string (*make)(const std::string& path);
    const char* reason;  // part of the logged reason
};

// Writes 60 strings of 1500 bytes through the real store, 90000 bytes of values, so the file spans
// more than twenty pages of 4096 bytes and a cut or overwrite hits real content. The store closes
// before the file is read back, so the bytes are those of a finished store.
std::string MakeRealDb(const std::string& path) {
    {
        eng::SettingsStore store(path);
        for (int i = 0; i < 60; ++i)
            store.SetString("key" + std::to_string(i), std::string(1500, 'a' + i % 26));
    }
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const Damage kDamages[] = {
    {"garbage",
     [](const std::string& path) {
         std::string bytes;
         // A fixed pattern, the same on each run: byte 0 is 0 and byte 1 is 7919 % 251 = 138. It
         // does not start with the text that opens an SQLite file.
         for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 7919) % 251));
         // The temporary stream is closed at the end of this statement, so the file is complete
         // before the store looks at it.
         std::ofstream(path, std::ios::binary) << bytes;
         return bytes;
     },
     "not a database"},
    {"truncated in the middle",
     [](const std::string& path) {
         std::string full = MakeRealDb(path);
         std::string half = full.substr(0, full.size() / 2);
         std::ofstream(path, std::ios::binary | std::ios::trunc) << half;
         return half;
     },
     ""},
    {"one byte cut off the end",
     [](const std::string& path) {
         std::string full = MakeRealDb(path);
         // The intact file is a whole number of pages, so one missing byte is enough to fail the
         // size check, even though the header is untouched.
         full.pop_back();
         std::ofstream(path, std::ios::binary | std::ios::trunc) << full;
         return full;
     },
     "is not a whole number of"},
    {"overwritten cell pointers",
     [](const std::string& path) {
         // Pages count from 1, so page 3 starts at 8192, and the header of an interior b-tree page
         // is 12 bytes, which gives offset 8204. Eight 0xff bytes turn four two-byte pointers into
         // 65535, far outside a 4096-byte page. The size and the file header stay right, so the
         // integrity check has to find it.
         std::string full = MakeRealDb(path);
         // Page 3 is the root of the strings table; its cell pointers follow the page header.
         full.replace(2 * 4096 + 12, 8, std::string(8, '\xff'));
         std::ofstream(path, std::ios::binary | std::ios::trunc) << full;
         return full;
     },
     "integrity check: "},
    {"truncated inside the header",
     [](const std::string& path) {
         // An SQLite header is 100 bytes long, so 60 bytes end inside it.
         std::string head = MakeRealDb(path).substr(0, 60);
         std::ofstream(path, std::ios::binary | std::ios::trunc) << head;
         return head;
     },
     ""},
    {"another program's database",
     [](const std::string& path) {
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         // A perfectly valid database that even has a table called ints, but with other columns.
         // Checking the table name alone would accept it.
         sqlite3_exec(db, "CREATE TABLE ints(name TEXT, score REAL); INSERT INTO ints VALUES('x', 1.5);",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
         std::ifstream in(path, std::ios::binary);
         return std::string(std::istreambuf_iterator<char>(in), {});
     },
     "unexpected schema"},
    {"directory at the path",
     [](const std::string& path) {
         fs::create_directories(path);
         // The file inside shows later that the folder was moved with its content and not deleted
         // and recreated.
         std::ofstream(fs::path(path) / "inside.txt") << "kept";
         return std::string();
     },
     "the path is a directory"},
};

// Each kind of damage must cost only the old values: the store opens, works, persists new writes,
// and the damaged original stays available under another name.
TEST_F(SettingsStoreTest, DamagedFileIsMovedAsideReportedAndReplacedByAnEmptyStore) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        // Copies from the previous case would otherwise be counted below.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::string expected = damage.make(DbPath());

        // Started after make, because the store opened by MakeRealDb logs that its file was not
        // found, which would spoil the count of one line.
        eng::LogCapture log;
        {
            eng::SettingsStore store(DbPath());
            EXPECT_TRUE(store.IsOpen());
            // key1 is among the strings MakeRealDb wrote; finding it would mean that content of
            // the damaged file had leaked into the fresh store.
            EXPECT_FALSE(store.HasString("key1"));
            EXPECT_EQ(store.GetInt("Level", 1), 1);
            store.SetInt("Level", 5);
            store.SetString("CurrentVehicle", "Car 1");
        }

        auto copies = CorruptCopies();
        ASSERT_EQ(copies.size(), 1u);
        std::string moved = copies[0].string();
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& line = log.Lines()[0];
        // A result of 0 from rfind with position 0 means that the line starts with this text.
        EXPECT_EQ(line.rfind("settings store " + DbPath() + " is corrupt (", 0), 0u) << line;
        EXPECT_NE(line.find(damage.reason), std::string::npos) << line;
        EXPECT_NE(line.find("); moved to " + moved + ", starting from defaults"), std::string::npos) << line;
        // make returns no bytes only for the directory case, so this selects the folder check
        // instead of the byte comparison.
        if (expected.empty()) {
            EXPECT_TRUE(fs::is_directory(moved));
            EXPECT_EQ(ReadAll(fs::path(moved) / "inside.txt"), "kept");
        } else {
            // The comparison is byte for byte: examining the file must not repair or alter it
            // before it is moved.
            EXPECT_EQ(ReadAll(moved), expected);
        }

        // The fresh store persisted its writes and opens cleanly.
        log.Clear();
        eng::SettingsStore reopened(DbPath());
        EXPECT_TRUE(reopened.IsOpen());
        EXPECT_EQ(reopened.GetInt("Level", 1), 5);
        EXPECT_EQ(reopened.GetString("CurrentVehicle", ""), "Car 1");
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(SettingsStoreTest, FileCutAtAnyPointIsMovedAsideAndReplaced) {
    // Cuts at seeded random points and at every page boundary (where the page-size check cannot help).
    // A cut at 0 leaves an empty file, which is what a store killed before its first commit looks like:
    // a fresh store, not damage.
    const std::string full = MakeRealDb(DbPath());
    // The page loop below relies on this: with whole pages, every cut it adds leaves a shorter
    // file that is still a whole number of pages.
    ASSERT_EQ(full.size() % 4096, 0u);
    std::vector<size_t> cuts;
    // A fixed seed and the standard generator give the same cuts on each run for the same file
    // size, so a failure can be repeated.
    std::mt19937 rng(20240611);
    // The remainder lies between 0 and size - 2, so adding 1 gives cuts from 1 to size - 1: never
    // the empty file and never the whole one.
    for (int i = 0; i < 16; ++i) cuts.push_back(1 + rng() % (full.size() - 1));
    for (size_t page = 4096; page < full.size(); page += 4096) cuts.push_back(page);

    for (size_t cut : cuts) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut) + " of " + std::to_string(full.size()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const std::string head = full.substr(0, cut);
        WriteAll(DbPath(), head);

        eng::LogCapture log;
        {
            eng::SettingsStore store(DbPath());
            EXPECT_TRUE(store.IsOpen());
            EXPECT_FALSE(store.HasString("key1"));
            store.SetInt("Level", 5);
        }
        auto copies = CorruptCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadAll(copies[0]), head);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(" is corrupt ("), std::string::npos) << log.Lines()[0];
        eng::SettingsStore reopened(DbPath());
        EXPECT_EQ(reopened.GetInt("Level", 1), 5);
    }
}

// Two damaged files in turn at the same path must end under two different names, so the second
// move cannot overwrite the first copy.
TEST_F(SettingsStoreTest, OlderDamagedCopiesAreKept) {
    WriteAll(DbPath(), "first broken file, long enough to be looked at as a database header......");
    { eng::SettingsStore store(DbPath()); }
    // The first open left a fresh, healthy store here; the second damaged file takes its place.
    fs::remove(DbPath());
    WriteAll(DbPath(), "second broken file, also long enough to be looked at as a database header...");
    eng::LogCapture log;
    eng::SettingsStore store(DbPath());
    EXPECT_TRUE(store.IsOpen());

    auto copies = CorruptCopies();
    ASSERT_EQ(copies.size(), 2u);
    // Directory iteration has no fixed order, so both copies are read and each text is searched
    // for in the pair.
    std::vector<std::string> contents = {ReadAll(copies[0]), ReadAll(copies[1])};
    EXPECT_NE(std::find(contents.begin(), contents.end(),
                        "first broken file, long enough to be looked at as a database header......"),
              contents.end());
    EXPECT_NE(std::find(contents.begin(), contents.end(),
                        "second broken file, also long enough to be looked at as a database header..."),
              contents.end());
}

TEST_F(SettingsStoreTest, UnwritableLocationKeepsValuesInMemoryForTheRun) {
    // A regular file where the folder should be: the folder can never be created (even as root).
    WriteAll(dir_ / "blocked", "not a folder");
    std::string path = (dir_ / "blocked" / "settings.db").string();
    eng::LogCapture log;
    eng::SettingsStore store(path);
    // IsOpen tells whether the store is working on the file. When it is false, the getters and
    // setters still work, on values held in memory.
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(log.Contains("settings store " + path + " cannot be written"));
    EXPECT_TRUE(log.Contains("keeping settings in memory for this run"));

    EXPECT_EQ(store.GetInt("Coin", 7), 7);
    store.SetInt("Coin", 30);
    store.SetString("Coin", "thirty");
    EXPECT_EQ(store.GetInt("Coin", 0), 30);
    EXPECT_EQ(store.GetString("Coin", ""), "thirty");
    EXPECT_TRUE(store.HasInt("Coin"));
}

TEST_F(SettingsStoreTest, WriteThatFailsIsKeptInMemoryAndSavedWhenTheFileTakesWritesAgain) {
    // Held by pointer so that the test can close the store at a chosen moment, with a log capture
    // already running.
    auto store = std::make_unique<eng::SettingsStore>(DbPath());
    store->SetInt("Coin", 1);
    store->SetString("CurrentVehicle", "Car 1");

    // Another connection holds the write lock past the store's busy timeout.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        eng::LogCapture log;
        store->SetInt("Coin", 2);
        EXPECT_TRUE(log.Contains("settings store " + DbPath() + ": writing \"Coin\" failed ("));
        EXPECT_TRUE(log.Contains("keeping settings in memory until the file can be written again"));
    }
    EXPECT_FALSE(store->IsOpen());
    // Counts the times the store fell back to memory, not the writes made meanwhile: this stays at
    // 1 although two values are set.
    EXPECT_EQ(store->MemorySpells(), 1);
    EXPECT_EQ(store->GetInt("Coin", 0), 2);
    EXPECT_EQ(store->GetString("CurrentVehicle", ""), "Car 1");  // copied from the file
    store->SetInt("Level", 4);
    EXPECT_EQ(store->GetInt("Level", 0), 4);
    // Coin and Level; the vehicle was already saved before the lock.
    EXPECT_EQ(store->UnsavedChanges(), 2u);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    // The lock has to be gone before the store closes, or its last try to save would fail like the
    // write above.
    sqlite3_close(other);

    // The store's last try, when it closes, finds the file free again.
    eng::LogCapture log;
    store.reset();
    EXPECT_TRUE(log.Contains("settings store " + DbPath() + " can be written again; saved the 2 change(s)"));
    eng::SettingsStore reopened(DbPath());
    EXPECT_EQ(reopened.GetInt("Coin", 0), 2);
    EXPECT_EQ(reopened.GetInt("Level", 0), 4);
    EXPECT_EQ(reopened.GetString("CurrentVehicle", ""), "Car 1");
}

// While writes are held, the store's own getters see the new values at once but other connections
// see none of them until the flush.
TEST_F(SettingsStoreTest, HeldWritesAreCommittedTogetherAtTheFlush) {
    eng::SettingsStore store(DbPath());
    store.HoldWritesUntilFlush(true);
    store.SetInt("Level", 2);
    {
        // A transaction inside the held writes commits nothing of its own.
        eng::SettingsTransaction together(store);
        store.SetInt("CurrentLv", 2);
    }
    store.SetInt("Level", 3);
    EXPECT_EQ(store.GetInt("Level", 0), 3);
    EXPECT_EQ(Committed("Level"), -1);
    // Level was set twice and CurrentLv once, yet the count is 2: it goes by changed keys, not by
    // calls.
    EXPECT_EQ(store.UnsavedChanges(), 2u);
    store.Flush();
    EXPECT_EQ(Committed("Level"), 3);
    EXPECT_EQ(Committed("CurrentLv"), 2);
    EXPECT_EQ(store.UnsavedChanges(), 0u);

    // A flush inside a transaction waits for its end.
    store.SetInt("Coin", 5);
    {
        eng::SettingsTransaction together(store);
        store.SetInt("Coin", 6);
        store.Flush();
        EXPECT_EQ(Committed("Coin"), -1);
    }
    store.HoldWritesUntilFlush(false);  // commits what is held
    EXPECT_EQ(Committed("Coin"), 6);
    store.SetInt("Coin", 7);
    // With holding switched off, each write outside a transaction is committed by the time the
    // call returns.
    EXPECT_EQ(Committed("Coin"), 7);
}

#ifdef STORE_TEST_HAS_FORK
// SIGKILL gives the process no chance to run destructors, so whatever is found afterwards was
// committed by the write calls themselves and not by the closing of the store.
TEST_F(SettingsStoreTest, WritesSurviveTheProcessBeingKilled) {
    // Killed right after a write returns: the write is there.
    EXPECT_EXIT(
        {
            eng::SettingsStore store(DbPath());
            store.SetInt("Level", 9);
            store.SetString("CurrentVehicle", "Bike 6");
            ::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");

    // Killed in the middle of a stream of writes: the file stays sound and holds at least every write
    // the child had reported done.
    int ready[2];
    // Created before the fork so that both processes share it; the child uses it to tell the
    // parent when fifty rounds are done.
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        eng::Log::SetEcho(false);
        eng::SettingsStore store(DbPath());
        // The child never leaves this loop normally. It must not return into the test framework,
        // where it would run the rest of the test and delete the shared folder.
        for (int i = 1;; ++i) {
            store.SetInt("Counter", i);
            store.SetString("Last", std::to_string(i));
            // Sent after both writes of round 50 have returned, which is what lets the parent
            // demand a counter of at least 50.
            if (i == 50) {
                char c = 'x';
                // _exit ends the child without running the fixture's cleanup.
                if (::write(ready[1], &c, 1) != 1) ::_exit(2);
            }
        }
    }
    ::close(ready[1]);
    char c = 0;
    // Blocks until the byte arrives. The parent has closed its own write end, so if the child dies
    // early the read returns 0 and the check fails instead of waiting forever.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Confirms that the child was killed while still writing and did not end by itself.
    ASSERT_TRUE(WIFSIGNALED(status));

    eng::LogCapture log;
    eng::SettingsStore store(DbPath());
    EXPECT_TRUE(store.IsOpen());
    // Whatever the kill interrupted is recovered without a log line; it does not count as damage.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    EXPECT_TRUE(CorruptCopies().empty());
    EXPECT_EQ(store.GetInt("Level", 0), 9);
    EXPECT_EQ(store.GetString("CurrentVehicle", ""), "Bike 6");
    // A kill between the two writes of round 87 leaves the counter at 87 and the string at "86"; a
    // kill after both leaves 87 and "87".
    int counter = store.GetInt("Counter", 0);
    EXPECT_GE(counter, 50);
    // Each write commits alone, so the string is the counter or the one before it.
    std::string last = store.GetString("Last", "");
    EXPECT_TRUE(last == std::to_string(counter) || last == std::to_string(counter - 1))
        << counter << " " << last;
}

// Nested transactions act as one: only the end of the outermost commits, and a process that dies
// before it leaves the earlier values in place.
TEST_F(SettingsStoreTest, TransactionWritesLandTogetherOrNotAtAll) {
    {
        eng::SettingsStore store(DbPath());
        // Declared after the store, so it is destroyed first and commits while the store still
        // exists.
        eng::SettingsTransaction outer(store);
        store.SetInt("Level", 2);
        {
            eng::SettingsTransaction inner(store);
            store.SetInt("CurrentLv", 2);
        }
        EXPECT_EQ(store.GetInt("CurrentLv", 0), 2);
        EXPECT_EQ(Committed("Level"), -1);  // the inner end commits nothing; the outer one does
    }
    EXPECT_EQ(Committed("Level"), 2);
    EXPECT_EQ(Committed("CurrentLv"), 2);

    // Killed inside a transaction: none of its writes, every write before it.
    EXPECT_EXIT(
        {
            eng::SettingsStore store(DbPath());
            store.SetInt("Coin", 7);
            eng::SettingsTransaction together(store);
            store.SetInt("Level", 3);
            store.SetInt("CurrentLv", 3);
            ::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    eng::LogCapture log;
    eng::SettingsStore store(DbPath());
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    EXPECT_EQ(store.GetInt("Coin", 0), 7);
    // The committed value from the first block; the 3 written in the killed transaction is gone.
    EXPECT_EQ(store.GetInt("Level", 0), 2);
    EXPECT_EQ(store.GetInt("CurrentLv", 0), 2);
}
#endif

// The disk refuses through the faulty file system; the store's code above it is the real one.
class SettingsStoreDiskTest : public SettingsStoreTest {
protected:
    void SetUp() override {
        SettingsStoreTest::SetUp();
        // Runs before the test body opens any store. A fatal failure in SetUp makes the framework
        // skip the body, so no test runs without the fault layer.
        ASSERT_TRUE(eng::DiskFaults::Install());
    }
    void TearDown() override {
        // Faults are not tied to one store, so they are lifted here to keep them out of the next
        // test.
        eng::DiskFaults::Clear();
        SettingsStoreTest::TearDown();
    }
    // A saved game at display level 9.
    void SaveLevelNine() {
        // Has to run while no fault is set. The store closes on return, leaving a finished file
        // for the test to open.
        eng::SettingsStore store(DbPath());
        store.SetInt("CurrentLv", 9);
        store.SetInt("Coin", 50);
        store.SetString("CurrentVehicle", "Car 1");
    }
    // The names in the data folder.
    std::set<std::string> Files() const {
        // A set makes the comparison independent of directory order.
        std::set<std::string> out;
        for (auto& entry : fs::directory_iterator(dir_)) out.insert(entry.path().filename().string());
        return out;
    }
    // What the file holds, read by another connection with no fault in the way.
    int OnDisk(const char* key) {
        // Lifts the faults and leaves them lifted. A test that needs the disk to refuse again
        // afterwards must set the fault once more.
        eng::DiskFaults::Clear();
        return Committed(key);
    }
};

TEST_F(SettingsStoreDiskTest, UnwritableFolderOrFullDiskStartsFromTheSavedProgressAndLeavesNothingBehind) {
    // The lambdas capture nothing, so they convert to plain function pointers; each sets one
    // fault.
    struct Case {
        const char* name;
        void (*refuse)();
    };
    const Case cases[] = {
        {"read-only folder", [] { eng::DiskFaults::SetReadOnly(true); }},
        {"full disk", [] { eng::DiskFaults::SetSpaceLeft(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::DiskFaults::Clear();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        SaveLevelNine();
        c.refuse();
        eng::LogCapture log;
        {
            eng::SettingsStore store(DbPath());
            // The file can still be read, so its values are loaded, but the store counts as not
            // open because it cannot write.
            EXPECT_FALSE(store.IsOpen());
            EXPECT_EQ(store.MemorySpells(), 1);
            EXPECT_EQ(store.GetInt("CurrentLv", 1), 9);
            EXPECT_EQ(store.GetString("CurrentVehicle", ""), "Car 1");
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0].rfind("settings store " + DbPath() + " cannot be written (", 0), 0u);
            EXPECT_NE(log.Lines()[0].find("starting from the saved progress"), std::string::npos)
                << log.Lines()[0];
            store.SetInt("CurrentLv", 10);
            EXPECT_EQ(store.GetInt("CurrentLv", 1), 10);
            // The failed opens created nothing next to the file (a full disk leaves an empty index).
            EXPECT_EQ(Files(), std::set<std::string>{"settings.db"});
            // The store tries once more to save when it closes; the fault is set again so that
            // this try is refused too.
            c.refuse();
        }
        // Checked after the block because the line is written when the store closes. The one
        // change is CurrentLv set to 10.
        EXPECT_TRUE(log.Contains("1 change(s) of this run could not be saved"));
        EXPECT_EQ(Files(), std::set<std::string>{"settings.db"});
        EXPECT_EQ(OnDisk("CurrentLv"), 9);

        // Nothing saved yet: a refusing disk creates no file either.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Needed again because OnDisk above lifted the fault.
        c.refuse();
        {
            eng::SettingsStore store(DbPath());
            EXPECT_FALSE(store.IsOpen());
            EXPECT_EQ(store.GetInt("CurrentLv", 1), 1);
        }
        // A refused first open must not leave an empty file, which the next run would take for a
        // new store.
        EXPECT_TRUE(Files().empty());
    }
}

// Covers both ways into memory mode, at the open and in the middle of a run, and then the way
// back: the first flush that the disk accepts saves all pending changes and returns the store to
// the file.
TEST_F(SettingsStoreDiskTest, ChangesKeptInMemoryReachTheFileOnceItTakesWritesInOneTransaction) {
    struct Case {
        const char* name;
        bool failAtOpen;  // the disk refuses from the start, or fills during the run
        void (*refuse)();
    };
    const Case cases[] = {
        {"read-only folder at the start", true, [] { eng::DiskFaults::SetReadOnly(true); }},
        {"full disk at the start", true, [] { eng::DiskFaults::SetSpaceLeft(0); }},
        {"disk that fills during the run", false, [] { eng::DiskFaults::SetSpaceLeft(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::DiskFaults::Clear();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        SaveLevelNine();
        if (c.failAtOpen) c.refuse();
        eng::SettingsStore store(DbPath());
        // With no wait between tries, each Flush may go to the disk at once, so the test needs no
        // sleeping.
        store.SetRetryInterval(std::chrono::milliseconds(0));
        // Held writes leave it to Flush when the disk is touched, so each refusal happens at a
        // known line.
        store.HoldWritesUntilFlush(true);
        EXPECT_EQ(store.IsOpen(), !c.failAtOpen);
        if (!c.failAtOpen) {
            c.refuse();
            eng::LogCapture log;
            store.SetInt("CurrentLv", 10);
            // Setting the value only holds it; the full disk is noticed here.
            store.Flush();
            EXPECT_TRUE(log.Contains("keeping settings in memory until the file can be written again"));
            EXPECT_FALSE(store.IsOpen());
            EXPECT_EQ(store.MemorySpells(), 1);
        }
        store.SetInt("CurrentLv", 11);
        store.SetString("CurrentVehicle", "Bike 6");
        store.Flush();  // tried, refused again
        store.SetInt("CurrentLv", 12);
        store.Flush();
        EXPECT_FALSE(store.IsOpen());
        EXPECT_EQ(store.GetInt("CurrentLv", 1), 12);
        // Lifts the fault as a side effect, but the store does nothing by itself and stays in
        // memory mode until the next flush.
        EXPECT_EQ(OnDisk("CurrentLv"), 9);

        // Meanwhile another writer changes a key this run did not touch: the run's save must not undo it.
        {
            sqlite3* other = nullptr;
            sqlite3_open(DbPath().c_str(), &other);
            // The store loaded Coin as 50. Writing back everything it holds would reset the 70, so
            // only changed keys may be saved.
            sqlite3_exec(other, "UPDATE ints SET value = 70 WHERE key = 'Coin'", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        eng::DiskFaults::Clear();
        eng::LogCapture log;
        store.Flush();
        EXPECT_TRUE(store.IsOpen());
        // CurrentLv and CurrentVehicle. The level was set several times, but only its last value,
        // 12, is saved.
        EXPECT_TRUE(log.Contains("can be written again; saved the 2 change(s) kept in memory"));
        EXPECT_EQ(store.UnsavedChanges(), 0u);
        EXPECT_EQ(OnDisk("CurrentLv"), 12);
        EXPECT_EQ(OnDisk("Coin"), 70);
        // Back on the file: writes are held and flushed as before.
        store.SetInt("Coin", 71);
        store.Flush();
        EXPECT_EQ(OnDisk("Coin"), 71);
        // Opened while the first store is still alive, so it sees only what the flushes have
        // committed.
        eng::SettingsStore reopened(DbPath());
        EXPECT_EQ(reopened.GetString("CurrentVehicle", ""), "Bike 6");
    }
}

#ifdef STORE_TEST_HAS_FORK
// Devices, pipes and sockets cannot hold a database, so the entry at the path is renamed and a
// regular file takes its place. A link that leads to a regular file is a valid location and has to
// stay.
TEST_F(SettingsStoreDiskTest, PathThatLeadsToNoRegularFileIsMovedAsideAndALinkToAFileWorks) {
    struct Case {
        const char* name;
        void (*make)(const std::string& path, const fs::path& dir);
        // The words the log line uses for what the path finally leads to, after following a link.
        const char* kind;
    };
    const Case cases[] = {
        {"link to /dev/null",
         [](const std::string& p, const fs::path&) { fs::create_symlink("/dev/null", p); },
         "a character device"},
        {"named pipe", [](const std::string& p, const fs::path&) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "a named pipe"},
        {"link to a named pipe",
         [](const std::string& p, const fs::path& dir) {
             // The pipe gets its own name in the same folder; only the link to it sits at the
             // store's path and is moved.
             ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
             fs::create_symlink(dir / "pipe", p);
         },
         "a named pipe"},
        {"socket",
         [](const std::string& p, const fs::path&) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un addr{};
             addr.sun_family = AF_UNIX;
             // The address has a small fixed-size path field. A strictly smaller length leaves
             // room for the terminating zero that strcpy adds.
             ASSERT_LT(p.size(), sizeof addr.sun_path);
             std::strcpy(addr.sun_path, p.c_str());
             // bind creates the socket file, and the file remains after the descriptor is closed.
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
             ::close(fd);
         },
         "a socket"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.make(DbPath(), dir_);
        // symlink_status looks at the entry itself and does not follow a link, so a link is
        // recorded as a link and compared as one after the move.
        const fs::file_type before = fs::symlink_status(DbPath()).type();
        eng::LogCapture log;
        {
            // Opening a named pipe for reading normally waits for a writer, and there is none
            // here, so a store that simply opened the path could hang.
            eng::SettingsStore store(DbPath());
            EXPECT_TRUE(store.IsOpen());
            EXPECT_EQ(store.GetInt("CurrentLv", 1), 1);
            store.SetInt("CurrentLv", 2);
        }
        auto copies = CorruptCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(fs::symlink_status(copies[0]).type(), before) << "moved as it was";
        ASSERT_EQ(log.Lines().size(), 1u);
        // The whole line is compared. It says unusable, not corrupt, since there was no database
        // to be damaged.
        EXPECT_EQ(log.Lines()[0], "settings store " + DbPath() + " is unusable (the path leads to " + c.kind +
                                      ", not a regular file); moved to " + copies[0].string() +
                                      ", starting from defaults");
        // Again without following links, so a link left at the path would fail.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(DbPath())));
        eng::SettingsStore reopened(DbPath());
        EXPECT_EQ(reopened.GetInt("CurrentLv", 1), 2);
    }
    // Only the link was moved: the device itself is still in place, and no journal files were
    // created beside it.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_FALSE(fs::exists("/dev/null-journal"));
    EXPECT_FALSE(fs::exists("/dev/null-wal"));

    // A link to a store on another disk is followed.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "elsewhere");
    // The target does not exist yet, so the store has to create it through the link.
    fs::create_symlink(dir_ / "elsewhere" / "saves.db", DbPath());
    eng::LogCapture log;
    {
        eng::SettingsStore store(DbPath());
        EXPECT_TRUE(store.IsOpen());
        store.SetInt("CurrentLv", 5);
    }
    eng::SettingsStore reopened(DbPath());
    EXPECT_EQ(reopened.GetInt("CurrentLv", 1), 5);
    EXPECT_TRUE(CorruptCopies().empty());
    // The link was neither replaced by a file nor moved, and the size check below shows that the
    // data went to its target.
    EXPECT_TRUE(fs::is_symlink(DbPath()));
    EXPECT_GT(fs::file_size(dir_ / "elsewhere" / "saves.db"), 0u);
}
#endif

TEST_F(SettingsStoreTest, EmptyFileIsUsedAsANewStoreWithOneLine) {
    WriteAll(DbPath(), "");
    eng::LogCapture log;
    {
        eng::SettingsStore store(DbPath());
        EXPECT_TRUE(store.IsOpen());
        store.SetInt("CurrentLv", 3);
    }
    // Comparing the full list also proves that nothing else was logged, neither a missing file nor
    // damage.
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"settings store " + DbPath() + " was empty; starting from defaults"});
    EXPECT_TRUE(CorruptCopies().empty());
    eng::SettingsStore reopened(DbPath());
    EXPECT_EQ(reopened.GetInt("CurrentLv", 1), 3);
}

}  // namespace

// Looks up live stores by path. The lookup returns a plain pointer to the caller's object, valid
// only while that store lives.
TEST_F(SettingsStoreTest, OpenAtFindsTheOldestLiveStoreOfAPathUntilItCloses) {
    EXPECT_EQ(eng::SettingsStore::OpenAt(DbPath()), nullptr);
    auto first = std::make_unique<eng::SettingsStore>(DbPath());
    eng::SettingsStore other((dir_ / "other.db").string());
    {
        eng::SettingsStore second(DbPath());
        // Two stores share the path here, and the one opened first is returned.
        EXPECT_EQ(eng::SettingsStore::OpenAt(DbPath()), first.get());
    }
    // Closing the newer store must not remove the entry of the older one.
    EXPECT_EQ(eng::SettingsStore::OpenAt(DbPath()), first.get());
    EXPECT_EQ(eng::SettingsStore::OpenAt((dir_ / "other.db").string()), &other);
    first.reset();
    // The store on other.db is still open, so an empty answer here shows that paths are kept
    // apart.
    EXPECT_EQ(eng::SettingsStore::OpenAt(DbPath()), nullptr);
}

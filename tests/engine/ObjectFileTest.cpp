/*
 * Saves small structs with ObjectFile and loads them back, first intact, then after the file was
 * cut, altered or written by another type. A storable type supplies kTypeTag, Write and a static
 * Read that returns an optional. Load answers every mismatch with nullopt, and LogCapture shows
 * whether the reason was logged. The fixture gives each test a folder of its own, so the tests can
 * overwrite and damage files freely.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/app/Log.h"
#include "engine/store/ObjectFile.h"

namespace fs = std::filesystem;

namespace {

// Has one field for each kind of value the tests store. Read must take the fields in exactly the
// order Write puts them, since no names are stored between them.
struct Progress {
    static constexpr const char* kTypeTag = "test.Progress";
    int32_t level = 0;
    float best = 0;
    bool sound = false;
    std::string vehicle;
    std::vector<int32_t> upgrades;
    std::vector<std::string> names;

    // Also lets the optional from Load be compared directly with a plain Progress.
    bool operator==(const Progress&) const = default;

    void Write(eng::BinaryWriter& w) const {
        w.WriteI32(level);
        w.WriteF32(best);
        w.WriteBool(sound);
        w.WriteString(vehicle);
        w.WriteI32Vector(upgrades);
        w.WriteStringVector(names);
    }
    static std::optional<Progress> Read(eng::BinaryReader& r) {
        Progress p;
        p.level = r.ReadI32();
        p.best = r.ReadF32();
        p.sound = r.ReadBool();
        p.vehicle = r.ReadString();
        p.upgrades = r.ReadI32Vector();
        p.names = r.ReadStringVector();
        // One check after the last read stands for all six, so Failed() has to remember an earlier
        // failure.
        if (r.Failed()) return std::nullopt;
        return p;
    }
};

struct Other {
    static constexpr const char* kTypeTag = "test.Other";
    int32_t value = 0;
    void Write(eng::BinaryWriter& w) const { w.WriteI32(value); }
    static std::optional<Other> Read(eng::BinaryReader& r) {
        Other o{r.ReadI32()};
        return r.Failed() ? std::nullopt : std::optional<Other>(o);
    }
};

// Same tag as Progress but an older, shorter layout: it leaves bytes unread.
struct ProgressFirstFieldOnly {
    // The shared tag gets this type past the tag check, so only the length of the payload can give
    // it away.
    static constexpr const char* kTypeTag = "test.Progress";
    int32_t level = 0;
    void Write(eng::BinaryWriter& w) const { w.WriteI32(level); }
    static std::optional<ProgressFirstFieldOnly> Read(eng::BinaryReader& r) {
        return ProgressFirstFieldOnly{r.ReadI32()};
    }
};

class ObjectFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // Clock, counter and random number together keep tests apart, both within one process and
        // between processes running at the same time.
        dir_ = fs::temp_directory_path() /
               ("object-file-test-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
                std::to_string(counter++) + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        // Many tests provoke errors on purpose. The setting is shared by the whole process, so
        // TearDown has to switch it back on.
        eng::Log::SetEcho(false);
    }
    void TearDown() override {
        eng::Log::SetEcho(true);
        std::error_code ec;
        // With the error code, a folder that cannot be removed does not throw out of TearDown.
        fs::remove_all(dir_, ec);
    }
    std::string FilePath() const { return (dir_ / "pathTest.fun").string(); }

    static std::string ReadAll(const std::string& p) {
        // Binary mode here and in WriteAll keeps line-ending translation from changing bytes the
        // tests count and compare.
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteAll(const std::string& p, const std::string& bytes) {
        // The stream is a temporary, closed at the end of the statement, so the bytes are written
        // out before the next Load opens the file.
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    }

    static Progress Sample() { return Progress{12, 61.5f, true, "Armored car 5", {0, 3, 10}, {"Nui", ""}}; }

    fs::path dir_;
};

TEST_F(ObjectFileTest, SavedValueLoadsBackAndSavingAgainReplacesIt) {
    EXPECT_FALSE(eng::ObjectFile::Exists(FilePath()));
    ASSERT_TRUE(eng::ObjectFile::Save(Sample(), FilePath()));
    EXPECT_TRUE(eng::ObjectFile::Exists(FilePath()));
    EXPECT_EQ(eng::ObjectFile::Load<Progress>(FilePath()), Sample());

    // Shorter than the sample, so leftovers of the first save would show up in the second load.
    Progress smaller{1, 0, false, "", {}, {}};
    ASSERT_TRUE(eng::ObjectFile::Save(smaller, FilePath()));
    EXPECT_EQ(eng::ObjectFile::Load<Progress>(FilePath()), smaller);
    // Only the file itself is left: the temporary was renamed over it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(ObjectFileTest, SaveCreatesMissingFoldersAndReportsAnUnwritablePath) {
    std::string nested = (dir_ / "x" / "y" / "save.bin").string();
    EXPECT_TRUE(eng::ObjectFile::Save(Other{4}, nested));
    EXPECT_EQ(eng::ObjectFile::Load<Other>(nested)->value, 4);

    // A plain file where a folder is needed blocks the save whatever rights the test runs with,
    // which a read-only folder would not.
    WriteAll((dir_ / "file").string(), "a file, not a folder");
    std::string blocked = (dir_ / "file" / "save.bin").string();
    eng::LogCapture log;
    EXPECT_FALSE(eng::ObjectFile::Save(Other{5}, blocked));
    EXPECT_TRUE(log.Contains("object file " + blocked + " cannot be written"));
}

TEST_F(ObjectFileTest, MissingFileIsNulloptWithoutALogLine) {
    eng::LogCapture log;
    EXPECT_FALSE(eng::ObjectFile::Load<Progress>(FilePath()).has_value());
    // A file that is not there yet is an ordinary case, unlike a damaged one, and must not fill
    // the log.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ObjectFileTest, FileOfAnotherTypeIsNullopt) {
    ASSERT_TRUE(eng::ObjectFile::Save(Other{7}, FilePath()));
    eng::LogCapture log;
    EXPECT_FALSE(eng::ObjectFile::Load<Progress>(FilePath()).has_value());
    EXPECT_TRUE(log.Contains("object file " + FilePath()));
    EXPECT_TRUE(log.Contains("holds \"test.Other\", not \"test.Progress\""));
    // The refused load leaves the file as it was: its real type can still read it.
    EXPECT_EQ(eng::ObjectFile::Load<Other>(FilePath())->value, 7);
}

TEST_F(ObjectFileTest, EveryTruncationIsNullopt) {
    ASSERT_TRUE(eng::ObjectFile::Save(Sample(), FilePath()));
    std::string full = ReadAll(FilePath());
    // Runs from the empty file (n = 0) to the one lacking just its last byte; the full length is
    // left out because it is valid. Every cut must also be logged with the path.
    for (size_t n = 0; n < full.size(); ++n) {
        WriteAll(FilePath(), full.substr(0, n));
        eng::LogCapture log;
        EXPECT_FALSE(eng::ObjectFile::Load<Progress>(FilePath()).has_value()) << "cut at " << n;
        EXPECT_TRUE(log.Contains(FilePath())) << "cut at " << n;
    }
}

TEST_F(ObjectFileTest, DamagedContentIsNullopt) {
    ASSERT_TRUE(eng::ObjectFile::Save(Sample(), FilePath()));
    std::string good = ReadAll(FilePath());
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    std::string flipped = good;
    // Flips a single bit, so the length stays right and only the checksum can notice.
    flipped[flipped.size() - 3] ^= 0x40;
    std::string newer = good;
    // Changes the stored format version, which the expected message then reports as 9.
    newer[4] = 9;
    std::string garbage;
    // The product wraps when cut to a char; as 37 is odd, 300 steps pass through all 256 byte
    // values, the same on every run.
    for (int i = 0; i < 300; ++i) garbage.push_back(static_cast<char>(i * 37));
    const Case cases[] = {
        {"garbage", garbage, "not an object file"},
        {"flipped payload byte", flipped, "checksum mismatch"},
        {"unknown format version", newer, "format version 9"},
        {"trailing bytes", good + "xyz", "trailing bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(FilePath(), c.bytes);
        // A fresh capture for each case, so a reason logged for an earlier one cannot satisfy this
        // check.
        eng::LogCapture log;
        EXPECT_FALSE(eng::ObjectFile::Load<Progress>(FilePath()).has_value());
        EXPECT_TRUE(log.Contains(c.reason)) << (log.Lines().empty() ? "" : log.Lines()[0]);
    }

    // A directory where the file should be is reported, not read.
    fs::remove(FilePath());
    fs::create_directory(FilePath());
    // Exists() answers for files only, so a folder of that name counts as absent.
    EXPECT_FALSE(eng::ObjectFile::Exists(FilePath()));
    EXPECT_FALSE(eng::ObjectFile::Load<Progress>(FilePath()).has_value());
}

TEST_F(ObjectFileTest, PayloadTheTypeDoesNotReadExactlyIsNullopt) {
    ASSERT_TRUE(eng::ObjectFile::Save(Sample(), FilePath()));
    eng::LogCapture log;
    // Here each read succeeds, but just level is taken from the payload; the rest left unread is
    // what makes the load fail.
    EXPECT_FALSE(eng::ObjectFile::Load<ProgressFirstFieldOnly>(FilePath()).has_value());
    EXPECT_TRUE(log.Contains("bytes left over"));

    // The reverse case: the payload holds only level, so Progress runs out of bytes at its second
    // field and Read returns nullopt.
    ASSERT_TRUE(eng::ObjectFile::Save(ProgressFirstFieldOnly{3}, FilePath()));
    EXPECT_FALSE(eng::ObjectFile::Load<Progress>(FilePath()).has_value());
}

}  // namespace

/*
 * Checks saving one object to a file and loading it back: a missing file, a round trip, a second
 * save over the first, and a load as the wrong type. Two small structs supply what the save code
 * needs from a type: a tag, a Write and a Read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/app/Log.h"
#include "game/core/SaveSystem.h"
#include "support/TestEngine.h"

namespace {

struct Progress {
    static constexpr const char* kTypeTag = "sb.test.Progress";
    int level = 0;
    std::string vehicle;
    void Write(eng::BinaryWriter& w) const {
        w.WriteI32(level);
        w.WriteString(vehicle);
    }
    // Fields must be read in the order Write put them, as the data carries no field names.
    static std::optional<Progress> Read(eng::BinaryReader& r) {
        Progress p;
        p.level = r.ReadI32();
        p.vehicle = r.ReadString();
        return p;
    }
};

// Starts with a 32-bit integer just like Progress, so only the type tag can tell the two apart;
// without that check, level 7 would load as 7 coins.
struct Coins {
    static constexpr const char* kTypeTag = "sb.test.Coins";
    int coins = 0;
    void Write(eng::BinaryWriter& w) const { w.WriteI32(coins); }
    static std::optional<Coins> Read(eng::BinaryReader& r) { return Coins{r.ReadI32()}; }
};

class SaveSystemTest : public ::testing::Test {
protected:
    ~SaveSystemTest() override {
        // The overload with an error code does not throw, which matters inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir = testing_support::FreshTempDir("save");
};

TEST_F(SaveSystemTest, MissingFileIsLoggedWithThePathRightAfterTheMessage) {
    const std::string path = dir + "/nothing.fun";
    eng::LogCapture log;
    EXPECT_FALSE(sb::SaveSystem::LoadData<Progress>(path).has_value());
    ASSERT_EQ(log.Lines().size(), 1u);
    // The message and the path are expected with no space between them.
    EXPECT_NE(log.Lines()[0].find("Save file not found in" + path), std::string::npos) << log.Lines()[0];
}

TEST_F(SaveSystemTest, RoundTripsAndRejectsAnotherType) {
    const std::string path = dir + "/pathTest.fun";
    ASSERT_TRUE(sb::SaveSystem::SaveData(Progress{4, "Kayak 8"}, path));
    ASSERT_TRUE(sb::SaveSystem::SaveData(Progress{7, "Bike 6"}, path)) << "replaces the file";
    std::optional<Progress> back = sb::SaveSystem::LoadData<Progress>(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->level, 7);
    EXPECT_EQ(back->vehicle, "Bike 6");

    EXPECT_FALSE(sb::SaveSystem::LoadData<Coins>(path).has_value());
}

}  // namespace

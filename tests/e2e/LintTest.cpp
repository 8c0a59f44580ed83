#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestEngine.h"
#include "tools/lint/ContentLint.h"

namespace fs = std::filesystem;

namespace {

// A copy of the shipped resources that a case may break (sounds and fonts are not checked, so not copied).
struct ResourcesCopy {
    ResourcesCopy() : dir(testing_support::FreshTempDir("lint")) {
        for (const char* sub : {"Data", "Level", "MiniGame", "config"})
            fs::copy(fs::path(SWITCHBACK_RESOURCES) / sub, fs::path(dir) / sub, fs::copy_options::recursive);
    }
    ~ResourcesCopy() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Replace(const std::string& file, const std::string& fixture) const {
        fs::copy_file(fs::path(SWITCHBACK_TEST_DATA) / "lint" / fixture, fs::path(dir) / file,
                      fs::copy_options::overwrite_existing);
    }
    std::string dir;
};

}  // namespace

TEST(LintTest, ShippedResourcesPass) {
    EXPECT_EQ(sb::ContentLint::Check(SWITCHBACK_RESOURCES), std::vector<std::string>{});
}

TEST(LintTest, FindsBrokenContent) {
    struct Case {
        const char* what;
        const char* replace;  // file of the copy to replace ...
        const char* fixture;  // ... by this fixture, or to remove when empty
        std::string expected;
    };
    const Case cases[] = {
        {"a misspelt key in a level file", "Level/Level 2.json", "typo.json",
         "Level/Level 2.json: sections[1]: unknown key \"lenght\""},
        {"a chasm on a level without a helicopter", "Level/Level 1.json", "chasm.json",
         "Level/Level 1.json: sections[2]: none of the level's vehicles (Human 0, Car 1) moves on chasm (5)"},
        {"a sea that only boats cross", "Level/Level 11.json", "sea.json",
         "Level/Level 11.json: sections[1]: no vehicle of the level (Snow vehicle 7, Kayak 8, Bike 6) but a boat "
         "moves on sea (12)"},
        {"a gap in the level files", "Level/Level 2.json", "",
         "Level/Level 2.json: missing; the game reads level files from 1 up to the first gap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResourcesCopy copy;
        if (*c.fixture) {
            copy.Replace(c.replace, c.fixture);
        } else {
            fs::remove(fs::path(copy.dir) / c.replace);
        }
        const std::vector<std::string> problems = sb::ContentLint::Check(copy.dir);
        ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
        EXPECT_EQ(problems[0].rfind(c.expected, 0), 0u) << problems[0];
    }
}

TEST(LintTest, NamesAMissingFolderAndMissingFiles) {
    EXPECT_EQ(sb::ContentLint::Check("/nonexistent/resources"),
              std::vector<std::string>{"/nonexistent/resources: no such folder"});
    ResourcesCopy copy;
    fs::remove(fs::path(copy.dir) / "Data" / "player.json");
    const auto problems = sb::ContentLint::Check(copy.dir);
    EXPECT_EQ(problems, std::vector<std::string>{"Data/player.json: missing or unreadable"});
}

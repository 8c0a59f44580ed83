/*
 * Checks the messages of ContentLint::Check, which takes a resources folder and returns one string
 * per problem, an empty list meaning the content is accepted. Apart from the shipped set and a
 * folder that does not exist, the tests damage a temporary ResourcesCopy, run the lint on it and
 * compare the result. Some tables match the number of problems and the start of the first line,
 * others compare the whole list, so wording and order matter there. A change to a message or to
 * the shipped data these cases build on has to be carried over here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TestEngine.h"
#include "tools/lint/ContentLint.h"

namespace fs = std::filesystem;

namespace {

// A copy of the shipped resources that a case may break (sounds and fonts are not checked, so not copied).
struct ResourcesCopy {
    // The copy has to be recursive, since otherwise files in nested folders would be left out. The
    // four folders keep their names, so the paths in the lint's messages read the same as for the
    // shipped set.
    ResourcesCopy() : dir(testing_support::FreshTempDir("lint")) {
        for (const char* sub : {"Data", "Level", "MiniGame", "config"})
            fs::copy(fs::path(SWITCHBACK_RESOURCES) / sub, fs::path(dir) / sub, fs::copy_options::recursive);
    }
    ~ResourcesCopy() {
        // With an error code remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Write(const std::string& file, const std::string& text) const {
        // Opening the stream empties an existing file, so the text replaces it entirely. The
        // temporary stream is closed at the end of the statement, which puts the text on disk
        // before the lint reads it.
        std::ofstream(fs::path(dir) / file) << text;
    }
    void Replace(const std::string& file, const std::string& fixture) const {
        // The target is already there from the copy, and without overwrite_existing copy_file
        // would fail on it.
        fs::copy_file(fs::path(SWITCHBACK_TEST_DATA) / "lint" / fixture, fs::path(dir) / file,
                      fs::copy_options::overwrite_existing);
    }
    std::string dir;
};

}  // namespace

// The baseline for the cases below: they change one or two files and count the problems, so a
// fault in a shipped file they leave alone would add a line and upset their counts.
TEST(LintTest, ShippedResourcesPass) {
    EXPECT_EQ(sb::ContentLint::Check(SWITCHBACK_RESOURCES), std::vector<std::string>{});
}

TEST(LintTest, FindsBrokenContent) {
    struct Case {
        const char* what;
        const char* replace;   // file of the copy to replace ...
        const char* fixture;   // ... by this fixture, or to remove when empty
        std::string expected;  // the first line
        // One fault may give two lines: the misspelt "lenght" is reported as unknown, and then
        // "length" is missing as well. The other cases keep the default of 1.
        size_t lines = 1;
    };
    const Case cases[] = {
        {"a misspelt key in a level file (and so the key missing)", "Level/Level 2.json", "typo.json",
         "Level/Level 2.json: sections[1]: unknown key \"lenght\"", 2},
        {"a chasm on a level without a helicopter", "Level/Level 1.json", "chasm.json",
         "Level/Level 1.json: sections[2]: none of the level's vehicles (Human 0, Car 1) moves on chasm (5)"},
        {"a sea that only boats cross", "Level/Level 11.json", "sea.json",
         "Level/Level 11.json: sections[1]: no vehicle of the level (Snow vehicle 7, Kayak 8, Bike 6) but a "
         "boat "
         "moves on sea (12)"},
        {"a gap in the level files", "Level/Level 2.json", "",
         "Level/Level 2.json: missing; the game reads level files from 1 up to the first gap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for each case, so that the damage of one case does not show up in the next.
        ResourcesCopy copy;
        if (*c.fixture) {
            copy.Replace(c.replace, c.fixture);
        } else {
            // The level files with higher numbers stay, which makes this a gap and not just a
            // shorter set of levels.
            fs::remove(fs::path(copy.dir) / c.replace);
        }
        const std::vector<std::string> problems = sb::ContentLint::Check(copy.dir);
        // Has to stop the test when it fails, since the next line reads problems[0].
        ASSERT_EQ(problems.size(), c.lines) << ::testing::PrintToString(problems);
        // rfind with position 0 matches only at the start of the string, so expected may leave off
        // the end of a long message.
        EXPECT_EQ(problems[0].rfind(c.expected, 0), 0u) << problems[0];
    }
}

TEST(LintTest, NamesAMissingFolderAndMissingFiles) {
    // A missing folder is returned as a problem, not thrown, and the line carries the path as it
    // was passed in. The faults inside a folder are named relative to it.
    EXPECT_EQ(sb::ContentLint::Check("/nonexistent/resources"),
              std::vector<std::string>{"/nonexistent/resources: no such folder"});
    ResourcesCopy copy;
    fs::remove(fs::path(copy.dir) / "Data" / "player.json");
    const auto problems = sb::ContentLint::Check(copy.dir);
    // Comparing the whole list also shows that the missing file sets off no further problems in
    // the checks that come after.
    EXPECT_EQ(problems, std::vector<std::string>{"Data/player.json: missing or unreadable"});
}

// The services config as the game reads it: each section's first fault, one line each, no key quoted.
TEST(LintTest, TellsTheServicesConfigsFaultsAsTheGameDoes) {
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    };
    // The first text has a fault in four sections and none in appOpen, which therefore gives no
    // line. Its appToken has the right 12 characters but in capitals, so it fails on the letters
    // and not on the length; remoteConfig is left out altogether. The second text breaks off
    // inside a string after 35 characters, so the parser reports column 36, and a file that does
    // not parse gives that single line instead of one per section.
    const Case cases[] = {
        {R"({"ads": {"appKeyAndroid": "5e1b07c3", "appKeyIOS": "5e1b2a94", "enableTestMode": true, "fillRate": 1.5},
             "appOpen": {"appOpenAdUnitID": "u", "fillRate": 1, "loadSeconds": 0.5, "seconds": 3, "revenue": 0},
             "attribution": {"appToken": "SW1TCHB4CK7Q"}, "analytics": 3})",
         {"config/services.json: ads.fillRate: 1.5 is outside 0..1",
          "config/services.json: attribution.appToken: must be 12 lowercase letters and digits",
          "config/services.json: analytics: must be an object",
          "config/services.json: remoteConfig: is missing"}},
        {R"({"ads": {"appKeyAndroid": "5e1b07c3)",
         {"config/services.json: not valid JSON at line 1, column 36: syntax error while parsing value - "
          "invalid "
          "string: missing closing quote"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ResourcesCopy copy;
        copy.Write("config/services.json", c.text);
        // Compares the full text and the order of the lines, unlike the prefix match of the level
        // tables.
        EXPECT_EQ(sb::ContentLint::Check(copy.dir), c.expected);
    }
}

// Layouts the racers cannot get through, vehicles a level needs where it cannot be had, a key written twice:
// each refused with one line naming the file and the element.
TEST(LintTest, RefusesWhatCannotBeRaced) {
    struct Case {
        const char* what;
        const char* file;  // the level file written ...
        std::string text;  // ... with this text
        // The file named here need not be the one written: a ramp put into Level 9 is reported
        // against Data/levels.json, at buttonLevel[8], because that list counts from 0.
        std::string expected;
        // Either empty or exactly three names, since the loop reads elements 0 to 2. Their order
        // matters: the third is the button hidden on display level 1.
        std::vector<const char*> buttons = {};  // the level list's element for level 1, when it changes
    };
    // Level 1 offers the runner and the car: the car is the one on road, the runner on stairs.
    const std::string start =
        R"({"topography": "road", "length": 100}, {"topography": "stairs", "length": 20}, )";
    // The start string fills sections[0] and sections[1] and ends in a comma, so another section
    // must follow it and the first one added is sections[2]. In the first case the lake is
    // therefore sections[2] and the ramp after it sections[3], the index in the message. Each
    // layout must break a single rule, because the loop accepts exactly one problem; a new case
    // therefore needs a use for each vehicle its level offers and lengths within their ranges.
    const Case cases[] = {
        {"a ramp right after a lake", "Level/Level 1.json",
         R"({"sections": [)" + start +
             R"({"topography": "lake", "length": 30}, {"topography": "ramp", "length": 8},
            {"topography": "road", "length": 120}]})",
         "Level/Level 1.json: sections[3].topography: a ramp right after lake (3)"},
        {"a ramp longer than a runner jumps", "Level/Level 1.json",
         R"({"sections": [)" + start +
             R"({"topography": "ramp", "length": 12}, {"topography": "road", "length": 120}]})",
         "Level/Level 1.json: sections[2].length: a ramp longer than 8"},
        {"a hop on a road", "Level/Level 1.json",
         R"({"sections": [{"topography": "road", "length": 100, "hops": [50]}, {"topography": "stairs", "length": 20},
            {"topography": "road", "length": 100}]})",
         "Level/Level 1.json: sections[0].hops: hops only on stairs (1) or stones (8), not on road (0)"},
        {"a rock with only the helicopter to pass it", "Level/Level 2.json",
         R"({"runout": 100, "sections": [)" + start + R"({"topography": "chasm", "length": 30},
            {"topography": "road", "length": 100, "rocks": [50]}]})",
         "Level/Level 2.json: sections[3].rocks: none of the level's vehicles (Human 0, Car 1, Helicopter 2) "
         "breaks a "
         "rock"},
        {"a rock where the drilling machine does not move", "Level/Level 9.json",
         R"({"sections": [{"topography": "road", "length": 100}, {"topography": "stairs", "length": 20},
            {"topography": "dirt", "length": 50}, {"topography": "swamp", "length": 50},
            {"topography": "trail", "length": 50, "rocks": [20]}, {"topography": "road", "length": 50}]})",
         "Level/Level 9.json: sections[4].rocks: a rock on trail (9), where the drilling machine does not "
         "move"},
        {"the drilling machine with a ramp", "Level/Level 9.json",
         R"({"sections": [{"topography": "road", "length": 100}, {"topography": "swamp", "length": 50},
            {"topography": "stairs", "length": 20}, {"topography": "dirt", "length": 50},
            {"topography": "ramp", "length": 8}, {"topography": "dirt", "length": 100}]})",
         "Data/levels.json: buttonLevel[8]: the drilling machine on Level/Level 9.json, which has a ramp"},
        {"the helicopter with a short runout", "Level/Level 2.json",
         R"({"runout": 30, "sections": [)" + start + R"({"topography": "chasm", "length": 30},
            {"topography": "road", "length": 100}]})",
         "Level/Level 2.json: runout: 30 with the helicopter offered"},
        {"a needed vehicle on the button the first level hides",
         "Level/Level 1.json",
         R"({"sections": [{"topography": "road", "length": 100}, {"topography": "dirt", "length": 50},
            {"topography": "stairs", "length": 20}, {"topography": "road", "length": 100}]})",
         "Data/levels.json: buttonLevel[0].vehicle3: \"Human 0\" is needed on Level/Level 1.json but the "
         "third "
         "button is hidden on display level 1",
         {"Car 1", "Armored car 5", "Human 0"}},
        {"a vehicle the bots would have where the first level hides its button",
         "Level/Level 1.json",
         R"({"sections": [)" + start + R"({"topography": "dirt", "length": 100}]})",
         "Data/levels.json: buttonLevel[0].vehicle3: \"Armored car 5\" on Level/Level 1.json: the third "
         "button "
         "is hidden on display level 1",
         {"Human 0", "Car 1", "Armored car 5"}},
        {"a cliff only the helicopter climbs, which the bots never take there", "Level/Level 10.json",
         R"({"runout": 100, "sections": [{"topography": "road", "length": 100}, {"topography": "ramp", "length": 8},
            {"topography": "dirt", "length": 100}, {"topography": "chasm", "length": 30},
            {"topography": "cliff", "length": 10}, {"topography": "road", "length": 100}]})",
         "Level/Level 10.json: sections[4]: only the helicopter of the level's vehicles (Helicopter 2, "
         "Paragliding 3, "
         "Car 1) moves on cliff (6)"},
        {"a balloon whose knock-back ends behind the start", "Level/Level 1.json",
         R"({"sections": [{"topography": "road", "length": 100, "balloons": [5]}, {"topography": "stairs", "length": 20},
            {"topography": "road", "length": 100}]})",
         "Level/Level 1.json: sections[0].balloons[0]: a balloon 5 from the start"},
        {"a key written twice at the top", "Level/Level 1.json",
         R"({"name": "a", "name": "b", "sections": [)" + start + R"({"topography": "road", "length": 100}]})",
         "Level/Level 1.json: key \"name\" appears twice"},
        {"a key written twice in a section", "Level/Level 1.json",
         R"({"sections": [)" + start + R"({"topography": "road", "length": 100, "length": 120}]})",
         "Level/Level 1.json: sections[2]: key \"length\" appears twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResourcesCopy copy;
        copy.Write(c.file, c.text);
        if (!c.buttons.empty()) {
            std::ifstream in(fs::path(copy.dir) / "Data" / "levels.json");
            // The list is read into memory in full before the same file is written again below.
            nlohmann::json list = nlohmann::json::parse(in);
            // Replaces the whole element for level 1 and leaves the other levels as shipped. A
            // braced list of pairs that each begin with a string becomes a JSON object, not an
            // array.
            list["buttonLevel"][0] = {{"level", 1},
                                      {"vehicle1", c.buttons[0]},
                                      {"vehicle2", c.buttons[1]},
                                      {"vehicle3", c.buttons[2]}};
            copy.Write("Data/levels.json", list.dump());
        }
        const std::vector<std::string> problems = sb::ContentLint::Check(copy.dir);
        // Exactly one, so a second complaint about the same layout fails the case even when the
        // expected line comes first.
        ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
        EXPECT_EQ(problems[0].rfind(c.expected, 0), 0u) << problems[0];
    }
}

// Every problem of a file is printed, not only the first.
TEST(LintTest, PrintsEveryProblemOfAFile) {
    ResourcesCopy copy;
    // Here "length" stands beside the misspelt "lenght", so only the unknown key is reported and
    // no missing one.
    copy.Write("Level/Level 1.json", R"({"runout": 5, "sections": [
        {"topography": "road", "length": 100},
        {"topography": "stairs", "lenght": 20, "length": 20, "colour": 1},
        {"topography": 15, "length": 100},
        {"topography": "road", "length": 2}]})");
    // The lines follow the file from the top level through the sections by index. Within
    // sections[1] the unknown keys come in alphabetical order, "colour" before "lenght", although
    // the text has them the other way round. The bad terrain id in sections[2] does not stop the
    // check: sections[3] still gets its own line, its length of 2 being under the minimum of 4 for
    // a road.
    EXPECT_EQ(sb::ContentLint::Check(copy.dir),
              (std::vector<std::string>{
                  "Level/Level 1.json: runout: 5 is outside 10..200",
                  "Level/Level 1.json: sections[1]: unknown key \"colour\"",
                  "Level/Level 1.json: sections[1]: unknown key \"lenght\"",
                  "Level/Level 1.json: sections[2].topography: 15 is not a terrain id (0..13)",
                  "Level/Level 1.json: sections[3].length: 2 is outside 4..3000 for a road (0)",
              }));
}

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "support/TestEngine.h"
#include "tools/gen/GenSet.h"
#include "tools/sim/ParallelRuns.h"
#include "tools/sim/RaceSim.h"

namespace fs = std::filesystem;

namespace {

struct GenDir {
    GenDir() : dir(testing_support::FreshTempDir("gen")) {}
    ~GenDir() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string Read(const std::string& file) const {
        std::ifstream in(fs::path(dir) / file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string dir;
};

}  // namespace

// A set the lint accepts, complete enough for the game (the rest of the resources copied), the same for the
// same seed, and drawing every kind, obstacle and option over a set of the size the balance runs use.
TEST(GenTest, WritesLevelsTheLintAcceptsDrawingEveryKindAndOption) {
    GenDir a, b, c;
    const auto first = sb::GenSet::Write(SWITCHBACK_RESOURCES, a.dir, 5, 60);
    EXPECT_EQ(first.problems, std::vector<std::string>{});
    EXPECT_TRUE(fs::exists(fs::path(a.dir) / "Level" / "Level 60.json"));
    EXPECT_FALSE(fs::exists(fs::path(a.dir) / "Level" / "Level 61.json"));
    EXPECT_TRUE(fs::exists(fs::path(a.dir) / "MiniGame" / "map.json"));
    sb::GenSet::Write(SWITCHBACK_RESOURCES, b.dir, 5, 60);
    EXPECT_EQ(a.Read("Level/Level 17.json"), b.Read("Level/Level 17.json"));
    EXPECT_EQ(a.Read("Data/levels.json"), b.Read("Data/levels.json"));
    sb::GenSet::Write(SWITCHBACK_RESOURCES, c.dir, 6, 60);
    EXPECT_NE(a.Read("Level/Level 17.json"), c.Read("Level/Level 17.json"));

    const nlohmann::json& drawn = first.summary["drawn"];
    std::vector<std::string> wanted = {"obstacle balloons",
                                       "obstacle rocks",
                                       "obstacle hops",
                                       "obstacle trains",
                                       "climb straightUp",
                                       "climb toWall",
                                       "water after water",
                                       "wall after chasm",
                                       "lanes",
                                       "waypointStep",
                                       "runout",
                                       "depth (water)",
                                       "depth (chasm)",
                                       "wallHeight",
                                       "ramp drop and fly",
                                       "height (a step down)",
                                       "endHeight",
                                       "long section (over 400)",
                                       "terrain (look)",
                                       "label"};
    for (const char* kind : {"road", "stairs", "dirt", "lake", "meadow", "chasm", "cliff", "ramp", "stones",
                             "trail", "wall", "snow", "sea", "swamp"})
        wanted.push_back(std::string("kind ") + kind);
    for (const std::string& w : wanted) EXPECT_GT(drawn.value(w, 0), 0) << w;
    int rampAfter = 0;
    for (const auto& [key, count] : drawn.items()) rampAfter += key.rfind("ramp after ", 0) == 0;
    EXPECT_GE(rampAfter, 5) << "ramps after several kinds of ground";
}

TEST(GenTest, RefusesToOverwriteItsSource) {
    EXPECT_THROW(sb::GenSet::Write(SWITCHBACK_RESOURCES, SWITCHBACK_RESOURCES, 1, 2), std::runtime_error);
    EXPECT_THROW(sb::GenSet::Write("/nonexistent", testing_support::FreshTempDir("gen-none"), 1, 2),
                 std::runtime_error);
}

// A small generated set raced by a good player and by the chaos one.
static std::vector<nlohmann::json> RaceSet(const std::string& dir, int levels) {
    return sb::sim::ParallelRuns::Map(2 * levels, 2, false, "races", [&](int i) {
        sb::sim::SimOptions o;
        o.level = i % levels + 1;
        o.policy = i < levels ? "best" : "chaos";
        o.resourcesDir = dir;
        return sb::sim::RaceSim::Run(o).ToJson();
    });
}

// Whatever happens on a generated level, the race ends with a verdict: the result screen, or the racers not
// over the line named stuck or fallen. Nothing breaks.
TEST(GenTest, GeneratedLevelsRaceToAVerdict) {
    GenDir set;
    ASSERT_EQ(sb::GenSet::Write(SWITCHBACK_RESOURCES, set.dir, 3, 6).problems, std::vector<std::string>{});
    for (const auto& r : RaceSet(set.dir, 6)) {
        SCOPED_TRACE("level " + std::to_string(r.value("level", 0)) + ", " + r.value("policy", ""));
        ASSERT_TRUE(r.contains("racers")) << r.dump();
        EXPECT_TRUE(r.value("resultShown", false) || r.value("stuck", false)) << r["errors"].dump();
        for (const auto& racer : r["racers"]) {
            EXPECT_NE(racer["place"].get<int>() > 0, !racer["stuck"].is_null()) << racer.dump();
            if (!racer["stuck"].is_null()) {
                EXPECT_TRUE(racer["stuck"]["kind"] == "stuck" || racer["stuck"]["kind"] == "fallen");
            }
        }
    }
}

// Every race of a generated set ends with every racer over the line, the result screen shown, and nobody
// under the track.
TEST(GenTest, GeneratedLevelsAreRaced) {
    GenDir set;
    ASSERT_EQ(sb::GenSet::Write(SWITCHBACK_RESOURCES, set.dir, 3, 6).problems, std::vector<std::string>{});
    for (const auto& r : RaceSet(set.dir, 6)) {
        SCOPED_TRACE("level " + std::to_string(r.value("level", 0)) + ", " + r.value("policy", ""));
        EXPECT_TRUE(r.value("resultShown", false)) << r["errors"].dump();
        EXPECT_FALSE(r.value("stuck", true)) << r["racers"].dump();
        EXPECT_FALSE(r.contains("fell")) << r["racers"].dump();
    }
}

// Races that once left a racer stranded for good, played to the end through the simulator: presses at odd
// moments on the shipped levels (tests/data/sim), upgraded racers, and layouts lint accepts that the
// shipped levels never use (tests/data/recovery). Each must end with every racer placed, nobody under the
// track and the result screen shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TestEngine.h"
#include "tools/sim/RaceSim.h"

namespace {

namespace fs = std::filesystem;

sb::sim::SimOptions Options(int level, const std::string& policy, uint64_t seed = 1) {
    sb::sim::SimOptions o;
    o.level = level;
    o.seed = seed;
    o.policy = policy;
    o.resourcesDir = SWITCHBACK_RESOURCES;
    return o;
}

std::string Data(const std::string& file) { return std::string(SWITCHBACK_TEST_DATA) + "/" + file; }

void ExpectEveryoneFinished(const sb::sim::RaceReport& r) {
    EXPECT_TRUE(r.resultShown);
    for (const auto& racer : r.racers) {
        EXPECT_GT(racer.place, 0) << racer.name;
        EXPECT_FALSE(racer.stuck) << racer.name << " at z " << racer.stuck->position.z << ", "
                                  << racer.stuck->phase;
        EXPECT_FALSE(racer.fell) << racer.name << " under the track at " << racer.fell->at << " s";
    }
    for (const std::string& line : r.recoveries) std::printf("%s\n", line.c_str());
}

// The player's side alone, on layouts whose rule is the player's.
void ExpectPlayerFinished(const sb::sim::RaceReport& r) {
    EXPECT_TRUE(r.resultShown);
    const auto& player = r.racers.at(0);
    EXPECT_GT(player.place, 0);
    EXPECT_FALSE(player.fell) << "under the track at " << player.fell->at << " s";
}

// The game's resources with one level of tests/data/recovery as levels 1 and 2 (the result screen leads
// on to level 2) and the given buttons. Removed when it goes.
struct LayoutResources {
    LayoutResources(const std::string& file, const std::string& buttons)
        : root(testing_support::FreshTempDir("layout")) {
        for (const auto& entry : fs::directory_iterator(SWITCHBACK_RESOURCES)) {
            const std::string name = entry.path().filename().string();
            if (name != "Level" && name != "Data")
                fs::create_directory_symlink(entry.path(), fs::path(root) / name);
        }
        fs::create_directories(fs::path(root) / "Level");
        fs::create_directories(fs::path(root) / "Data");
        for (int n : {1, 2})
            fs::copy_file(Data("recovery/" + file),
                          fs::path(root) / "Level" / ("Level " + std::to_string(n) + ".json"));
        fs::create_symlink(fs::path(SWITCHBACK_RESOURCES) / "Data" / "player.json",
                           fs::path(root) / "Data" / "player.json");
        std::ofstream(fs::path(root) / "Data" / "levels.json")
            << "{\"buttonLevel\": [{\"level\": 1, " << buttons << "}, {\"level\": 2, " << buttons << "}]}";
    }
    ~LayoutResources() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::string root;
};

sb::sim::SimOptions Options(const LayoutResources& resources, int level, const std::string& policy,
                            uint64_t seed = 1) {
    sb::sim::SimOptions o = Options(level, policy, seed);
    o.resourcesDir = resources.root;
    return o;
}

// The race's recovery lines about the player.
std::vector<std::string> PlayerRecoveries(const sb::sim::RaceReport& r) {
    std::vector<std::string> player;
    for (const std::string& line : r.recoveries)
        if (line.find("recovery: player") != std::string::npos) player.push_back(line);
    return player;
}

// The player's own rules brought it home: no recovery of the watchdog's was needed.
void ExpectNoPlayerRecovery(const sb::sim::RaceReport& r) {
    for (const std::string& line : PlayerRecoveries(r)) ADD_FAILURE() << line;
}

}  // namespace

TEST(RecoveryRaceTest, PressesAtOddMomentsOnTheShippedLevels) {
    struct Case {
        int level;
        const char* script;
    };
    const Case cases[] = {
        {10, "level10-presses.txt"},     // mid-air changes, a helicopter taken from the chasm floor
        {6, "level6-presses.txt"},       // the helicopter taken and left again over the wall
        {5, "level5-presses.txt"},       // changes on the water and at its shores
        {5, "level5-late-changes.txt"},  // a canoe in the last metres, then the armoured car every 3 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ExpectEveryoneFinished(sb::sim::RaceSim::Run(Options(c.level, "script:" + Data("sim/") + c.script)));
    }
}

// Runners upgraded to 6 reach the sea's far shore so fast that the hop after it lands within a second of
// the last rejoin.
TEST(RecoveryRaceTest, UpgradedRacersFinishLevelEight) {
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        sb::sim::SimOptions o = Options(8, "best", seed);
        o.upgrades.assign(10, 6);
        const sb::sim::RaceReport r = sb::sim::RaceSim::Run(o);
        ExpectEveryoneFinished(r);
        EXPECT_TRUE(r.won);
    }
}

TEST(RecoveryRaceTest, LayoutsTheShippedLevelsNeverUse) {
    struct Case {
        const char* file;
        const char* buttons;
    };
    const Case cases[] = {
        {"wall-after-chasm.json",
         R"("vehicle1": "Human 0", "vehicle2": "Helicopter 2", "vehicle3": "Car 1")"},
        {"lake-then-sea.json", R"("vehicle1": "Human 0", "vehicle2": "Cano 4", "vehicle3": "Car 1")"},
        {"balloon-ramp.json", R"("vehicle1": "Car 1", "vehicle2": "Paragliding 3", "vehicle3": "")"},
        {"cliff-after-take-off.json",
         R"("vehicle1": "Human 0", "vehicle2": "Helicopter 2", "vehicle3": "Car 1")"},
        // The paraglider's ramp glide lands on the lake: back on its main path, not at the fly path's end.
        {"ramp-then-lake.json",
         R"("vehicle1": "Cano 4", "vehicle2": "Paragliding 3", "vehicle3": "Human 0")"},
        // Bots that leave the helicopter, or take it again in flight, come down on the track.
        {"wall-then-boat.json",
         R"("vehicle1": "Armored car 5", "vehicle2": "Helicopter 2", "vehicle3": "Kayak 8")"},
        {"chasm-after-chasm.json",
         R"("vehicle1": "Helicopter 2", "vehicle2": "Bike 6", "vehicle3": "Car 1")"},
        {"wall-after-wall.json",
         R"("vehicle1": "Armored car 5", "vehicle2": "Helicopter 2", "vehicle3": "Cano 4")"},
        {"chasm-then-deep-lake.json",
         R"("vehicle1": "Helicopter 2", "vehicle2": "Bike 6", "vehicle3": "Cano 4")"},
    };
    for (const Case& c : cases) {
        LayoutResources resources(c.file, c.buttons);
        for (const char* policy : {"best", "random", "chaos"}) {
            SCOPED_TRACE(std::string(c.file) + " " + policy);
            sb::sim::SimOptions o = Options(resources, 1, policy);
            ExpectEveryoneFinished(sb::sim::RaceSim::Run(o));
        }
    }
}

// Layouts where best lost every race: a deep step down onto stones (bots put back behind the stones' zone
// ran them at the swamp's speed), and deep water after deep water rising to a high far shore (a fall at
// that shore sent the player back before the first lake), and a deep lake with rocks at full upgrades (a
// boat waiting at the foot of the far bank was taken for one fallen off the bank's climb and put back).
TEST(RecoveryRaceTest, BestWinsOnDropsAndDeepWater) {
    struct Case {
        const char* file;
        const char* buttons;
        int level;     // 2 where the third button is needed (level 1 hides it)
        int upgrades;  // every vehicle's level; 0: as saved
    };
    const Case cases[] = {
        {"drop-to-stones.json", R"("vehicle1": "Human 0", "vehicle2": "Drilling machine 9", "vehicle3": "")",
         1, 0},
        {"lake-then-higher-lake.json", R"("vehicle1": "Cano 4", "vehicle2": "Car 1", "vehicle3": "")", 1, 0},
        {"deep-lake-rocks.json",
         R"("vehicle1": "Cano 4", "vehicle2": "Armored car 5", "vehicle3": "Drilling machine 9")", 2, 10},
    };
    for (const Case& c : cases) {
        LayoutResources resources(c.file, c.buttons);
        for (uint64_t seed : {1, 2}) {
            SCOPED_TRACE(std::string(c.file) + " seed " + std::to_string(seed));
            sb::sim::SimOptions o = Options(resources, c.level, "best", seed);
            if (c.upgrades) o.upgrades.assign(10, c.upgrades);
            const sb::sim::RaceReport r = sb::sim::RaceSim::Run(o);
            ExpectEveryoneFinished(r);
            EXPECT_TRUE(r.won);
        }
    }
}

// A helicopter taken on deep water and left again at once comes down towards the bank; without a landing
// there it would go on under the meadow. Kept to the finish, it climbs over the bank first.
TEST(RecoveryRaceTest, HelicopterOverDeepWaterClearsTheBank) {
    LayoutResources resources("deep-lake-bank.json",
                              R"("vehicle1": "Human 0", "vehicle2": "Helicopter 2", "vehicle3": "Cano 4")");
    for (const char* script : {"deep-lake-leave-helicopter.txt", "deep-lake-keep-helicopter.txt"}) {
        SCOPED_TRACE(script);
        sb::sim::SimOptions o = Options(resources, 1, std::string("script:") + Data("recovery/") + script);
        ExpectPlayerFinished(sb::sim::RaceSim::Run(o));
    }
}

// Stairs too steep for the runner just before the finish: put back past where it keeps sliding down, it
// must still be put before the finish line, or it never crosses it.
TEST(RecoveryRaceTest, PutBackAheadStaysBeforeTheFinishLine) {
    LayoutResources resources("steep-stairs-finish.json",
                              R"("vehicle1": "Human 0", "vehicle2": "Car 1", "vehicle3": "")");
    for (const char* policy : {"best", "random"}) {
        SCOPED_TRACE(policy);
        sb::sim::SimOptions o = Options(resources, 1, policy);
        // It still slides under the steps on the way (a fall of its own, not this rule's).
        const sb::sim::RaceReport r = sb::sim::RaceSim::Run(o);
        EXPECT_TRUE(r.resultShown);
        EXPECT_GT(r.racers.at(0).place, 0);
        // The bots' hops end on the steps, not inside them: no bot goes under them.
        for (const std::string& line : r.recoveries)
            EXPECT_EQ(line.find("recovery: bot"), std::string::npos) << line;
    }
}

// Carried along their paths on a long run, the bots' bodies gather no speed downwards: stopped at a chasm's
// rim, they stand there for the helicopter instead of dropping through.
TEST(RecoveryRaceTest, BotsStoppedAtAChasmAfterALongRunStandOnItsRim) {
    LayoutResources resources(
        "swamp-trail-chasm.json",
        R"("vehicle1": "Bike 6", "vehicle2": "Snow vehicle 7", "vehicle3": "Helicopter 2")");
    for (const char* policy : {"best", "random"}) {
        SCOPED_TRACE(policy);
        sb::sim::SimOptions o = Options(resources, 2, policy);
        ExpectEveryoneFinished(sb::sim::RaceSim::Run(o));
    }
}

// Carried over the water by its path, the snow vehicle's body keeps gaining speed downwards and sinks
// through the water unless its fall is stopped: then it is put back again and again, and loses the race.
TEST(RecoveryRaceTest, VehicleCarriedOverWaterDoesNotSink) {
    LayoutResources resources(
        "ramp-then-lake.json",
        R"("vehicle1": "Human 0", "vehicle2": "Snow vehicle 7", "vehicle3": "Helicopter 2")");
    sb::sim::SimOptions o = Options(resources, 1, "script:" + Data("recovery/ramp-then-lake-snow.txt"));
    const sb::sim::RaceReport r = sb::sim::RaceSim::Run(o);
    ExpectEveryoneFinished(r);
    EXPECT_TRUE(r.won);
    ExpectNoPlayerRecovery(r);
}

// A boat taken in the air over a lake past its shore (off the armoured car's jump from the ramp, in the
// paraglider's glide down the ramp's drop) never meets the zone that tells a boat it is on the water: it
// must still come down on the water and cross it, not stand there with no speed.
TEST(RecoveryRaceTest, BoatTakenInTheAirCrossesTheWaterBelow) {
    struct Case {
        const char* buttons;
        const char* script;
    };
    const Case cases[] = {
        {R"("vehicle1": "Armored car 5", "vehicle2": "Kayak 8", "vehicle3": "")",
         "ramp-then-lake-kayak-jump.txt"},
        {R"("vehicle1": "Paragliding 3", "vehicle2": "Kayak 8", "vehicle3": "")",
         "ramp-then-lake-kayak-glide.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        LayoutResources resources("ramp-then-lake-boat.json", c.buttons);
        sb::sim::SimOptions o = Options(resources, 1, "script:" + Data("recovery/") + c.script);
        const sb::sim::RaceReport r = sb::sim::RaceSim::Run(o);
        ExpectPlayerFinished(r);
        EXPECT_FALSE(r.racers.at(0).stuck);
        EXPECT_TRUE(r.won) << "across the lake in the kayak";
        ExpectNoPlayerRecovery(r);
    }
}

// Deep water and water after water, where the player's own rules carry it over with no recovery: leaving the
// canoe at a deep lake's far shore, the bike climbs the bank before it runs its path (from under the bank it
// was put back before the lake); water after water out of the boat's reach at the far shore (deep water under
// a high bank, a sea far below the lake: it stood there until put back); a short cliff between two lakes
// whose zone the snow vehicle reaches back into on the lower lake (it stood blocked there on the cliff's
// topography).
TEST(RecoveryRaceTest, DeepWaterAndWaterAfterWaterWithoutRecoveries) {
    struct Case {
        const char* file;
        const char* buttons;
    };
    const Case cases[] = {
        {"deep-lake-far-shore.json", R"("vehicle1": "Bike 6", "vehicle2": "Cano 4", "vehicle3": "")"},
        {"deep-lake-then-lake.json", R"("vehicle1": "Cano 4", "vehicle2": "Car 1", "vehicle3": "")"},
        {"lake-then-lower-sea.json", R"("vehicle1": "Human 0", "vehicle2": "Kayak 8", "vehicle3": "")"},
        {"lake-cliff-lake.json", R"("vehicle1": "Human 0", "vehicle2": "Snow vehicle 7", "vehicle3": "")"},
    };
    for (const Case& c : cases) {
        LayoutResources resources(c.file, c.buttons);
        SCOPED_TRACE(c.file);
        sb::sim::SimOptions o = Options(resources, 1, "best");
        const sb::sim::RaceReport r = sb::sim::RaceSim::Run(o);
        ExpectPlayerFinished(r);
        EXPECT_TRUE(r.won);
        ExpectNoPlayerRecovery(r);
    }
}

// Leaving the helicopter just after its take-off in front of a wall, the descent runs into the wall's
// block from its side; it used to be left inside the block and pushed out under the ground.
TEST(RecoveryRaceTest, ADescentIntoAWallBlockStaysOnTheTrack) {
    struct Case {
        int level;
        uint64_t seed;
    };
    for (const Case& c : {Case{2, 35}, Case{2, 61}, Case{10, 28}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " seed " + std::to_string(c.seed));
        ExpectEveryoneFinished(sb::sim::RaceSim::Run(Options(c.level, "chaos", c.seed)));
    }
}

// The player in the air, each at the press that used to strand it: the paraglider taken from a helicopter
// carried over rising ground rode on at the take-off height, under the snow; a descent that met the end of
// a sea with the body's back stood on the edge and tipped under the lower lake; a runner that came down on
// a long chasm's floor was put back where its flight took off, before the chasm, and stood at its rim.
TEST(RecoveryRaceTest, PlayerInTheAirComesDownOnTheTrack) {
    struct Case {
        const char* file;
        const char* buttons;
        const char* script;
        bool putBack;  // the rule is the watchdog's: one put-back from under the track
    };
    const Case cases[] = {
        {"flight-over-rising-ground.json",
         R"("vehicle1": "Human 0", "vehicle2": "Helicopter 2", "vehicle3": "Paragliding 3")",
         "flight-over-rising-ground-paraglider.txt", false},
        {"sea-then-lower-lake.json",
         R"("vehicle1": "Bike 6", "vehicle2": "Helicopter 2", "vehicle3": "Human 0")",
         "sea-then-lower-lake-descent.txt", false},
        {"long-chasm.json", R"("vehicle1": "Human 0", "vehicle2": "Helicopter 2", "vehicle3": "Car 1")",
         "long-chasm-descent.txt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        LayoutResources resources(c.file, c.buttons);
        sb::sim::SimOptions o = Options(resources, 2, "script:" + Data("recovery/") + c.script);
        const sb::sim::RaceReport r = sb::sim::RaceSim::Run(o);
        ExpectPlayerFinished(r);
        EXPECT_FALSE(r.racers.at(0).stuck);
        EXPECT_TRUE(r.won);
        const std::vector<std::string> player = PlayerRecoveries(r);
        if (c.putBack) {
            ASSERT_EQ(player.size(), 1u);
            EXPECT_NE(player[0].find("put back on its path from under the track"), std::string::npos)
                << player[0];
        } else {
            EXPECT_TRUE(player.empty()) << player.front();
        }
    }
}

// A vehicle taken in a jump that comes down on a steep slope where nothing carries it (a ramp that starts
// below the road before it): it stays where it touched the slope instead of sliding back down it, off the
// ramp's start into the gap under the road's edge.
TEST(RecoveryRaceTest, AJumpThatComesDownOnASlopeStaysOnIt) {
    LayoutResources resources("low-ramp.json",
                              R"("vehicle1": "Kayak 8", "vehicle2": "Car 1", "vehicle3": "")");
    for (const char* script : {"low-ramp-kayak-in-the-jump.txt", "low-ramp-kayak-late.txt"}) {
        SCOPED_TRACE(script);
        sb::sim::SimOptions o = Options(resources, 1, "script:" + Data("recovery/") + script);
        const sb::sim::RaceReport r = sb::sim::RaceSim::Run(o);
        ExpectPlayerFinished(r);
        EXPECT_FALSE(r.racers.at(0).stuck);
    }
}

// Water far below a bank, on either side. Left on its way down onto the water, a boat's drop used to leave
// the drilling machine standing at the foot of the bank, where it slid off the water's edge under the road;
// at a deep sea's far shore the canoe waited under the path's climb out, short of the meadow's zone, and was
// put back.
TEST(RecoveryRaceTest, BoatsOnWaterFarBelowTheBank) {
    struct Case {
        const char* level;
        const char* buttons;
    };
    const Case cases[] = {
        {"drop-to-lake", R"("vehicle1": "Drilling machine 9", "vehicle2": "Cano 4", "vehicle3": "")"},
        {"deep-sea-far-shore", R"("vehicle1": "Human 0", "vehicle2": "Cano 4", "vehicle3": "")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LayoutResources resources(std::string(c.level) + ".json", c.buttons);
        sb::sim::SimOptions o = Options(resources, 1, "script:" + Data("recovery/") + c.level + ".txt");
        const sb::sim::RaceReport r = sb::sim::RaceSim::Run(o);
        ExpectPlayerFinished(r);
        EXPECT_TRUE(r.won);
        ExpectNoPlayerRecovery(r);
    }
}

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "game/core/GameController.h"
#include "tools/sim/RaceSim.h"
#include "tools/sim/SimError.h"

namespace {

sb::sim::SimOptions Options(int level, uint64_t seed = 1, const std::string& policy = "best") {
    sb::sim::SimOptions o;
    o.level = level;
    o.seed = seed;
    o.policy = policy;
    o.resourcesDir = SWITCHBACK_RESOURCES;
    return o;
}

std::string Data(const std::string& file) { return std::string(SWITCHBACK_TEST_DATA) + "/sim/" + file; }

// Runs the simulator's command line; returns its exit code and what it wrote to standard error.
std::pair<int, std::string> RunSim(const std::string& args) {
    const std::string command = std::string(SWITCHBACK_SIM) + " " + args + " 2>&1 >/dev/null";
    FILE* p = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 512> buf{};
    while (p && fgets(buf.data(), buf.size(), p)) out += buf.data();
    const int status = p ? pclose(p) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

}  // namespace

// A good player's race on two levels: every racer finishes with its own place, the player wins and is
// paid the reward of the display level, and the result screen leads on.
TEST(SimTest, RacesReportPlacesRewardAndTheNextScene) {
    for (int level : {1, 5}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const sb::sim::RaceReport r = sb::sim::RaceSim::Run(Options(level));
        ASSERT_EQ(r.racers.size(), 4u);
        std::vector<int> places;
        for (const auto& racer : r.racers) {
            places.push_back(racer.place);
            EXPECT_FALSE(racer.stuck) << racer.name;
            EXPECT_GT(racer.finishTime, 0) << racer.name;
            EXPECT_FALSE(racer.sections.empty()) << racer.name;
            EXPECT_EQ(racer.vehicles.front(), "Human 0") << racer.name << " starts on foot";
        }
        std::sort(places.begin(), places.end());
        EXPECT_EQ(places, (std::vector<int>{1, 2, 3, 4}));
        EXPECT_TRUE(r.won);
        EXPECT_EQ(r.racers[0].place, 1);
        EXPECT_EQ(r.reward, sb::GameController::RewardOf(level));
        EXPECT_EQ(r.sceneAfterResult, level > 3 ? "MiniGame" : "Playing");
        const nlohmann::json j = r.ToJson();
        EXPECT_EQ(j["savedKeysChanged"]["MoneyMap"]["after"], r.reward);
        const auto& events = j["events"];
        EXPECT_TRUE(std::any_of(events.begin(), events.end(), [&](const nlohmann::json& e) {
            return e["name"] == "WIN_LEVEL_" + std::to_string(level);
        }));
    }
}

TEST(SimTest, TheSameSeedGivesTheSameReport) {
    for (const char* policy : {"random", "chaos"}) {
        const auto a = sb::sim::RaceSim::Run(Options(2, 7, policy)).ToJson();
        const auto b = sb::sim::RaceSim::Run(Options(2, 7, policy)).ToJson();
        EXPECT_EQ(a.dump(), b.dump()) << policy;
    }
}

TEST(SimTest, ScriptPressesTheNamedButtons) {
    const auto r = sb::sim::RaceSim::Run(Options(1, 1, "script:" + Data("level1.txt")));
    // Road, stairs, dirt, cliff, road (the lake keeps the car), stairs, dirt (the last road keeps it); on foot
    // again at the line.
    const auto& used = r.racers[0].vehicles;
    EXPECT_EQ(used, (std::vector<std::string>{"Human 0", "Car 1", "Human 0", "Car 1", "Human 0", "Car 1", "Human 0",
                                              "Car 1", "Human 0"}));
    EXPECT_TRUE(r.won);
}

TEST(SimTest, BadInputIsOneLineAndExitCodeTwo) {
    struct Case {
        std::string args;
        std::string says;
    };
    const Case cases[] = {
        {"--level 99", "unknown level 99"},
        {"--level 1 --policy dance", "unknown policy \"dance\""},
        {"--level 1 --policy script:" + Data("missing.txt"), "missing.txt: cannot be read"},
        {"--level 1 --policy script:" + Data("malformed.txt"), "malformed.txt:2: \"lava\" is not a topography"},
        {"--level", "--level needs a value"},
        {"--level 1 --upgrades 11", "--upgrades wants a level 0..10"},
        {"--level 1 --upgrades 1,2,3", "--upgrades wants one level or ten"},
        {"--level 1 --upgrades 1,,3", "--upgrades wants a level 0..10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const auto [code, err] = RunSim(c.args);
        EXPECT_EQ(code, 2);
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    EXPECT_THROW(sb::sim::RaceSim::Check(Options(0)), sb::sim::SimError);
}

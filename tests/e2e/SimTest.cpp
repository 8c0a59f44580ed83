#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/core/GameController.h"
#include "game/core/Pref.h"
#include "tools/sim/RaceDriver.h"
#include "tools/sim/RaceSim.h"
#include "tools/sim/SimError.h"
#include "tools/sim/SimFlow.h"
#include "tools/sim/SimPolicy.h"
#include "tools/sim/SimSession.h"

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

// The best player, who closes rewarded videos after `closeAfter` seconds.
class ImpatientPlayer : public sb::sim::SimPolicy {
public:
    explicit ImpatientPlayer(double closeAfter) : best_(Make("best", 1)), closeAfter_(closeAfter) {}
    void Prepare(const std::array<std::string, 3>& buttons, SpeedOf speedOf) override {
        best_->Prepare(buttons, std::move(speedOf));
    }
    int Choose(const sb::sim::PlayerView& view) override { return best_->Choose(view); }
    void Pressed(int button) override { best_->Pressed(button); }
    double WatchVideoFor(double) override { return closeAfter_; }

private:
    std::unique_ptr<sb::sim::SimPolicy> best_;
    double closeAfter_;
};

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
        // Keys of a fresh install were not there before: null, whether they hold a number or a string.
        EXPECT_TRUE(j["savedKeysChanged"]["MoneyMap"]["before"].is_null());
        EXPECT_TRUE(j["savedKeysChanged"]["CurrentVehicle"]["before"].is_null());
        EXPECT_EQ(j["savedKeysChanged"]["CurrentVehicle"]["after"], "Human 0");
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
    // Road, stairs, dirt, cliff, road (the lake keeps the car), stairs, dirt (the last road keeps it); on
    // foot again at the line.
    const auto& used = r.racers[0].vehicles;
    EXPECT_EQ(used, (std::vector<std::string>{"Human 0", "Car 1", "Human 0", "Car 1", "Human 0", "Car 1",
                                              "Human 0", "Car 1", "Human 0"}));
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
        {"--level 1 --policy script:" + Data("malformed.txt"),
         "malformed.txt:2: \"lava\" is not a topography"},
        {"--level", "--level needs a value"},
        {"--level 1 --upgrades 11", "--upgrades wants a level 0..10"},
        {"--level 1 --upgrades 1,2,3", "--upgrades wants one level or ten"},
        {"--level 1 --upgrades 1,,3", "--upgrades wants a level 0..10"},
        {"--level 1 --policy script:" + Data("helicopter.txt"),
         "helicopter.txt:2: \"Helicopter 2\" is not a vehicle of this level's buttons"},
        {"--level 1 --runs 2 --policy script:" + Data("helicopter.txt"),
         "is not a vehicle of this level's buttons"},
        {"--flow --races 1 --policy script:" + Data("helicopter.txt"),
         "is not a vehicle of this level's buttons"},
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

// The loop deals with the house ads as a player does: the app-open ad and every interstitial are closed once
// their close button works (so later breaks show more), the lucky wheel's video and the upgrades' videos are
// watched to the end and pay out; what each result screen paid is checked, and the money only moves.
TEST(SimTest, FlowClosesAdsWatchesVideosAndBuysUpgrades) {
    const nlohmann::json out = sb::sim::SimFlow::Run(Options(1), 8, 0);
    EXPECT_TRUE(out["ok"]) << out["checks"].dump(1);
    const auto& ads = out["ads"];
    EXPECT_EQ(ads["appOpen"], 1);
    EXPECT_GE(ads["interstitial"].get<int>(), 5) << "one at nearly every break once the last one closed";
    EXPECT_GE(ads["rewardedVideo"].get<int>(), 1);
    EXPECT_EQ(ads["watchedToTheEnd"], ads["rewardedVideo"]);
    int multiplied = 0, upgrades = 0;
    for (const auto& race : out["races"]) {
        if (race["video"].get<bool>() && race["won"].get<bool>()) {
            EXPECT_GT(race["paid"].get<int>(), race["reward"].get<int>())
                << "the wheel multiplies the reward";
            ++multiplied;
        }
        upgrades += race["upgrades"]["withCoins"].get<int>() + race["upgrades"]["withVideos"].get<int>();
    }
    EXPECT_GT(multiplied, 0);
    EXPECT_GT(upgrades, 0) << "the factories' coins are spent on upgrades";
    const auto& money = out["money"];
    EXPECT_EQ(money["heldAtStart"].get<long long>() + money["paidIn"].get<long long>(),
              money["spent"].get<long long>() + money["held"].get<long long>());
    EXPECT_TRUE(out["savedKeysChanged"]["CurrentLv"]["after"].is_number_integer());
    EXPECT_TRUE(out["savedKeysChanged"]["CurrentLv"]["before"].is_null());
}

// A rewarded video closed before its end pays nothing on the lucky wheel: the player then declines it and is
// paid the plain reward.
TEST(SimTest, AVideoClosedEarlyLeavesTheWheelUnpaid) {
    struct Case {
        double closeAfter;
        bool multiplied;
    };
    for (Case c : {Case{3.0, false}, Case{1000.0, true}}) {
        SCOPED_TRACE("close after " + std::to_string(c.closeAfter) + " s");
        ImpatientPlayer player(c.closeAfter);
        sb::sim::SimSession s(Options(2), [] {
            sb::Pref::SetLevel(2);
            sb::Pref::SetCurrentLevel(2);
        });
        sb::sim::RaceDriver driver(s, player);
        sb::sim::RaceReport r;
        driver.Race(r);
        ASSERT_TRUE(r.won);
        const int before = sb::Pref::GetMoneyMapStart();
        EXPECT_EQ(driver.LeaveResult(r, true), "Playing");
        EXPECT_EQ(driver.leftByVideo(), c.multiplied);
        EXPECT_EQ(sb::Pref::GetMoneyMapStart() - before, driver.paid());
        if (c.multiplied) {
            EXPECT_GT(driver.paid(), r.reward);
        } else {
            EXPECT_EQ(driver.paid(), r.reward);
        }
        EXPECT_EQ(s.AdsShown()[c.multiplied ? "watchedToTheEnd" : "closedEarly"], 1);
    }
}

// Every race of the loop starts the policy afresh: a script's once-only step runs in each race.
TEST(SimTest, FlowStartsThePolicyAfreshEachRace) {
    const nlohmann::json out =
        sb::sim::SimFlow::Run(Options(1, 1, "script:" + Data("car-at-start.txt")), 2, 0);
    ASSERT_EQ(out["races"].size(), 2u);
    for (const auto& race : out["races"]) {
        const auto& used = race["vehicles"];
        EXPECT_NE(std::find(used.begin(), used.end(), "Car 1"), used.end()) << race.dump();
    }
}

// Try again pays nothing, and the loop's checks expect nothing (a player on foot loses level 1).
TEST(SimTest, FlowExpectsNoPaymentFromTryAgain) {
    const nlohmann::json out = sb::sim::SimFlow::Run(Options(1, 5, "none"), 2, 0);
    EXPECT_TRUE(out["ok"]) << out["checks"].dump(1);
    ASSERT_EQ(out["races"].size(), 2u);
    for (const auto& race : out["races"]) {
        EXPECT_FALSE(race["won"].get<bool>());
        EXPECT_EQ(race["paid"], 0);
        EXPECT_EQ(race["sceneAfterResult"], "Playing");
    }
    EXPECT_EQ(out["money"]["paidIn"], 0);
}

/*
 * Judges saved settings against the limits of the game's own content and constants. The
 * constructor reads the counts the ranges depend on; CheckWrite then judges one committed write,
 * CheckAtRest a whole state found after a kill, and CheckForward two states in a row. CheckValue
 * holds the rules for single values and serves the first two. Relations between several keys are
 * left to CheckAtRest. An empty result means that no rule was broken.
 */
#include "tests/reliability/SaveRules.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "engine/scene/Resources.h"
#include "game/content/ContentTemplates.h"
#include "game/content/track/MiniGameMap.h"
#include "game/core/Const.h"
#include "game/core/Terrain.h"
#include "game/economy/UpdateVehicle.h"
#include "game/minigame/BuildFactory.h"
#include "game/vehicles/InforPlayer.h"

namespace sb::reliability {

namespace {

// The player and the three bots: places 1..4, racers through the finish 0..4.
constexpr int kRacers = 4;
// Race money moves in bills of 100 (rewards, the pile, the carried stack, payments into a plot).
constexpr int kBill = 100;

// The caller names the default because a fresh install differs by key: levels start at 1, most
// others at 0.
int Get(const StoreState& s, const std::string& key, int def) {
    auto it = s.ints.find(key);
    return it == s.ints.end() ? def : it->second;
}

// Accepts the prefix followed by a plain positive number: 12 passes, while 012, an empty rest or
// letters do not. At most nine digits are allowed, so the value fits an int and stoi cannot throw.
// level is written only when the result is true.
bool IsStartLevelKey(const std::string& key, int* level) {
    const std::string& prefix = Const::START_LEVEL_;
    if (key.rfind(prefix, 0) != 0 || key.size() == prefix.size()) return false;
    const std::string digits = key.substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits[0] == '0' || digits.size() > 9)
        return false;
    *level = std::stoi(digits);
    return true;
}

bool IsUpgradeKey(const std::string& key) {
    for (const std::string& k : Const::DataUpdates)
        if (k == key) return true;
    return false;
}

// An upper limit of INT_MAX means no limit and is printed as an open range, such as "1..".
std::string Range(const std::string& key, int v, int lo, int hi) {
    if (v >= lo && v <= hi) return "";
    return "\"" + key + "\" holds " + std::to_string(v) + ", outside " + std::to_string(lo) + ".." +
           (hi == INT_MAX ? std::string("") : std::to_string(hi));
}

// 300 passes, 250 does not. The sign needs its own test, because -100 also leaves no remainder.
std::string Bills(const std::string& key, int v) {
    if (v >= 0 && v % kBill == 0) return "";
    return "\"" + key + "\" holds " + std::to_string(v) + ", not a whole number of bills of 100 from 0";
}

}  // namespace

// Throws when the folder has no levels or its map is bad, so a constructed object has at least one
// level to check against.
SaveRules::SaveRules(const std::string& resourcesDir) {
    eng::Resources resources;
    resources.setRoot(resourcesDir);
    levelCount_ = ContentTemplates::LevelCount(resources);
    if (levelCount_ < 1) throw std::runtime_error("no level files in " + resourcesDir + "/Level");
    const MiniGameMap map = MiniGameMap::Load(resources);  // throws with the file and field on bad content
    areaCount_ = static_cast<int>(map.areas.size());
    // Plots are kept in map order, so the index here is the plot id that OpenArea counts through.
    for (const MiniGameMap::Plot& p : map.plots) opensArea_.push_back(p.opensArea);
}

// Takes the highest area opened by plots 0 to built - 1. If the plots open 0, 1 and 0, then two
// complete plots give 1 and three still give 1. Nothing built gives area 0, and a count beyond the
// list stops at its end.
int SaveRules::OpenArea(int built) const {
    int area = 0;
    for (int id = 0; id < built && id < static_cast<int>(opensArea_.size()); ++id)
        area = std::max(area, opensArea_[static_cast<size_t>(id)]);
    return area;
}

// Returns the first broken rule as text, or an empty string. The key must be present in the map
// that isString selects, since at() throws otherwise. A key that no rule knows is an error, so a
// new setting needs a line here before the game may save it.
std::string SaveRules::CheckValue(const StoreState& s, const std::string& key, bool isString) const {
    if (isString) {
        const std::string& v = s.strings.at(key);
        if (key != Const::CurrentVehicle) return "string key \"" + key + "\" is one no code path writes";
        // A vehicle label ends in its VehicleId digit (MoveController reads it back that way).
        if (v.empty() || v.back() < '0' || v.back() > '9')
            return "\"" + key + "\" holds \"" + v + "\", which does not end in a vehicle id";
        return "";
    }
    const int v = s.ints.at(key);
    const int vehicles = static_cast<int>(Const::DataUpdates.size());
    int level = 0;
    if (key == Const::Level) return Range(key, v, 1, levelCount_);
    if (key == Const::CurrentLv) return Range(key, v, 1, INT_MAX);
    if (key == Const::NewVehicle || key == Const::OldVehicle) return Range(key, v, 0, vehicles - 1);
    if (key == Const::Topographic || key == Const::OldTopographic)
        return Range(key, v, 0, Terrain::Count - 1);
    if (key == Const::CountWin || key == Const::PlayerWin || key == Const::Bot1Win || key == Const::Bot2Win ||
        key == Const::Bot3Win)
        return Range(key, v, 0, kRacers);
    if (key == Const::Coin) return Range(key, v, 0, INT_MAX);
    if (key == Const::SetMussic || key == Const::SetSfx) return Range(key, v, 0, 1);
    if (IsUpgradeKey(key)) return Range(key, v, 0, UpdateVehicle::kTopLevel);
    if (key == Const::IdMap) return Range(key, v, 0, areaCount_ - 1);
    if (key == Const::IdFactory) return Range(key, v, 0, BuildFactory::kFactoryCount - 1);
    // One more than IdFactory allows: the value is the plot being built, and kFactoryCount itself
    // means that all are complete.
    if (key == Const::IdFactoryBuild) return Range(key, v, 0, BuildFactory::kFactoryCount);
    if (key == Const::MoneyPlayer || key == Const::MoneyMap || key == Const::MoneyFactory)
        return Bills(key, v);
    if (IsStartLevelKey(key, &level)) return Range(key, v, 1, 1);
    return "int key \"" + key + "\" is one no code path writes";
}

std::vector<std::string> SaveRules::CheckWrite(const StoreState& before, const StoreState& after,
                                               const std::string& key, bool isString) const {
    std::vector<std::string> out;
    if (std::string p = CheckValue(after, key, isString); !p.empty()) out.push_back("write: " + p);
    if (isString) return out;
    // The first write of a key has no old value, so the fresh-install value stands in; with 0 for
    // CurrentLv, a first write of 0 would not be seen as a step back.
    const int was = Get(before, key, key == Const::CurrentLv ? 1 : 0);
    const int now = after.ints.at(key);
    const std::string change =
        "\"" + key + "\" went from " + std::to_string(was) + " to " + std::to_string(now);
    // Writing the same value again is allowed here. The plot rule below is stricter: from 3 only 4
    // is accepted, so both 3 and 5 are reported.
    if ((key == Const::CurrentLv || IsUpgradeKey(key)) && now < was) out.push_back("write: " + change);
    // A plot completes into the next one; after the last, the next mini-game starts over from plot 1.
    if (key == Const::IdFactoryBuild && now != was + 1 && !(was == BuildFactory::kFactoryCount && now == 1))
        out.push_back("write: " + change);
    return out;
}

std::vector<std::string> SaveRules::CheckAtRest(const StoreState& s) const {
    std::vector<std::string> out;
    for (const auto& [key, v] : s.ints)
        if (std::string p = CheckValue(s, key, false); !p.empty()) out.push_back(p);
    for (const auto& [key, v] : s.strings)
        if (std::string p = CheckValue(s, key, true); !p.empty()) out.push_back(p);

    // Both level counters move up together until the template levels run out; then the template is drawn.
    const int display = Get(s, Const::CurrentLv, 1);
    // With 30 level files, display 12 with level 11 is reported, while display 31 with level 7
    // passes, since beyond the last file any level in range may be drawn.
    const int level = Get(s, Const::Level, 1);
    if (display <= levelCount_ && level != display)
        out.push_back("\"Level\" is " + std::to_string(level) + " but \"CurrentLv\" is " +
                      std::to_string(display) + "; they move together up to level " +
                      std::to_string(levelCount_));
    // IsStartLevelKey must run first, as it fills the n that is compared with the display level.
    for (const auto& [key, v] : s.ints)
        if (int n = 0; IsStartLevelKey(key, &n) && n > display)
            out.push_back("\"" + key + "\" is set but the display level is only " + std::to_string(display));

    // Completing plot b saves it as the last factory built and b + 1 as the plot being built; the start-over
    // after the last plot keeps the last factory and builds plot 1 again.
    const int built = Get(s, Const::IdFactoryBuild, 0);
    // Looked up directly rather than through Get, because an unset key and plot 0 mean different
    // things here.
    const auto last = s.ints.find(Const::IdFactory);
    const int lastPlot = BuildFactory::kFactoryCount - 1;
    if (built == 0 && last != s.ints.end())
        out.push_back("\"IdFactory\" is " + std::to_string(last->second) + " but no plot is complete");
    // With plot 3 being built the last factory must be 2. With plot 1 it may be 0, or the last
    // plot right after a start-over.
    if (built >= 1 &&
        (last == s.ints.end() || (last->second != built - 1 && !(built == 1 && last->second == lastPlot))))
        out.push_back("plot " + std::to_string(built) + " is being built but \"IdFactory\" is " +
                      (last == s.ints.end() ? std::string("unset") : std::to_string(last->second)));
    // The last payment into a plot completes it at once, resetting the paid money.
    const int paid = Get(s, Const::MoneyFactory, 0);
    // The bounds come first so that PriceOf is asked only about plots that exist; a value outside
    // them is already reported by its range rule. Having exactly the price paid counts as an error
    // too, since that payment should have completed the plot.
    if (built >= 0 && built < BuildFactory::kFactoryCount && paid >= BuildFactory::PriceOf(built))
        out.push_back("plot " + std::to_string(built) + " has " + std::to_string(paid) +
                      " paid of its price " + std::to_string(BuildFactory::PriceOf(built)) +
                      " but is not complete");
    if (built == BuildFactory::kFactoryCount && paid != 0)
        out.push_back("every plot is complete but " + std::to_string(paid) + " is paid into the next");
    // The map area is the one the complete plots opened.
    const int area = Get(s, Const::IdMap, 0);
    // After a start-over the plot is 1 again, so IdMap must be back at the area that plot 0 opens.
    if (built >= 0 && built <= BuildFactory::kFactoryCount && area != OpenArea(built))
        out.push_back("\"IdMap\" is " + std::to_string(area) + " but with plot " + std::to_string(built) +
                      " next the open area is " + std::to_string(OpenArea(built)));
    return out;
}

// Only keys present before are looked at, so new ones may appear freely. Money, coins and the plot
// number are left out because they can fall in normal play; the plot number does so at a
// start-over.
std::vector<std::string> SaveRules::CheckForward(const StoreState& before, const StoreState& after) const {
    std::vector<std::string> out;
    for (const auto& [key, was] : before.ints) {
        // INT_MIN stands for a missing key and lies below any real level, so a key that vanished
        // counts as a step back and is reported as "nothing".
        const int now = Get(after, key, INT_MIN);
        int n = 0;
        const bool forwardOnly = key == Const::CurrentLv || IsUpgradeKey(key) || IsStartLevelKey(key, &n);
        if (forwardOnly && now < was)
            out.push_back("\"" + key + "\" went back from " + std::to_string(was) + " to " +
                          (now == INT_MIN ? std::string("nothing") : std::to_string(now)) +
                          " across the restart");
    }
    return out;
}

}  // namespace sb::reliability

/*
 * Adds up race reports one at a time and prints the totals as JSON. Add updates the counters, the
 * table of places, the winners' times and three short example lists; ToJson only reads them,
 * deriving the win rate, median and worst at that point. Level, policy and upgrades come from the
 * first report, so all reports must share them.
 */
#include "tools/sim/RunSummary.h"

#include <algorithm>
#include <cmath>

namespace sb::sim {

namespace {
constexpr size_t kListed = 10;  // stuck racers and broken runs listed by name
double Ms(double t) { return std::round(t * 1000.0) / 1000.0; }
}  // namespace

void RunSummary::Add(const nlohmann::json& r) {
    const uint64_t seed = r.value("seed", uint64_t{0});
    if (runs_ == 0) {
        level_ = r.value("level", 0);
        policy_ = r.value("policy", std::string());
        if (r.contains("upgrades")) upgrades_ = r["upgrades"];
        // Both ends start from the first seed; left at 0, the minimum below would stay 0.
        firstSeed_ = lastSeed_ = seed;
    }
    firstSeed_ = std::min(firstSeed_, seed);
    lastSeed_ = std::max(lastSeed_, seed);
    ++runs_;
    if (r.value("won", false)) ++wins_;
    const auto& racers = r.contains("racers") ? r["racers"] : nlohmann::json::array();
    // Flags, not counts: a race with two stuck bots adds one to stuckBots_.
    bool playerStuck = false, botStuck = false;
    for (size_t i = 0; i < racers.size(); ++i) {
        if (places_.size() <= i) {
            places_.resize(i + 1, std::vector<int>(5, 0));
            racerNames_.resize(i + 1);
        }
        racerNames_[i] = racers[i].value("name", "racer " + std::to_string(i));
        // The clamp keeps the index inside the row's five slots, where slot 0 means not finished.
        const int place = std::clamp(racers[i].value("place", 0), 0, 4);
        ++places_[i][static_cast<size_t>(place)];
        // Each racer must carry "stuck", null if it was not, because reading a missing key of a
        // const object is undefined. "fell" may be absent.
        if (!racers[i]["stuck"].is_null()) (i == 0 ? playerStuck : botStuck) = true;
        if (racers[i].contains("fell") && fallen_.size() < kListed) {
            nlohmann::json f = racers[i]["fell"];
            f["seed"] = seed;
            f["racer"] = racerNames_[i];
            fallen_.push_back(f);
        }
        if (!racers[i]["stuck"].is_null() && stuck_.size() < kListed) {
            nlohmann::json s = racers[i]["stuck"];
            s["seed"] = seed;
            s["racer"] = racerNames_[i];
            stuck_.push_back(s);
        }
    }
    if (r.value("stuck", false)) ++stuckRaces_;
    if (r.value("fell", false)) ++fallenRaces_;
    if (playerStuck) ++stuckPlayer_;
    if (botStuck) ++stuckBots_;
    if (r.contains("calmedAt")) ++calmed_;
    // A null winner time adds nothing, so lengths_ can hold fewer entries than there were runs.
    if (r.contains("winnerTime") && r["winnerTime"].is_number())
        lengths_.push_back(r["winnerTime"].get<double>());
    // A race without a result screen counts as stuck rather than broken when its report says so.
    const bool broken = !r.value("resultShown", false) && !r.value("stuck", false);
    if (broken) {
        ++brokenRuns_;
        if (broken_.size() < kListed) {
            const auto& errors = r.contains("errors") ? r["errors"] : nlohmann::json::array();
            broken_.push_back(
                {{"seed", seed}, {"error", errors.empty() ? "no result screen" : errors.back()}});
        }
    }
}

double RunSummary::MedianLength() const {
    if (lengths_.empty()) return -1;
    // Sorts a copy, as the method is const. Times 60, 62, 70 and 90 give (62 + 70) / 2 = 66.
    std::vector<double> v = lengths_;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double RunSummary::WorstLength() const {
    return lengths_.empty() ? -1 : *std::max_element(lengths_.begin(), lengths_.end());
}

nlohmann::json RunSummary::ToJson() const {
    using nlohmann::json;
    json j;
    j["level"] = level_;
    j["policy"] = policy_;
    if (!upgrades_.is_null()) j["upgrades"] = upgrades_;
    j["runs"] = runs_;
    // The lowest and highest seed seen, whatever order the reports came in.
    j["seeds"] = {firstSeed_, lastSeed_};
    j["winRate"] = Ms(winRate());
    j["wins"] = wins_;
    json places = json::object();
    for (size_t i = 0; i < places_.size(); ++i) {
        json p = json::object();
        for (int k = 1; k <= 4; ++k) p[std::to_string(k)] = places_[i][static_cast<size_t>(k)];
        p["none"] = places_[i][0];
        // Names serve as keys, so they must differ between racers: a repeated one would replace
        // the earlier entry.
        places[racerNames_[i]] = p;
    }
    j["places"] = places;
    // The internal -1 becomes null, so it cannot be read as a time.
    j["raceLength"] = {{"median", MedianLength() < 0 ? json(nullptr) : json(Ms(MedianLength()))},
                       {"worst", WorstLength() < 0 ? json(nullptr) : json(Ms(WorstLength()))}};
    j["stuckRaces"] = stuckRaces_;
    j["stuckPlayerRaces"] = stuckPlayer_;
    if (calmed_ > 0) j["calmedRaces"] = calmed_;
    j["stuckBotRaces"] = stuckBots_;
    j["stuck"] = stuck_;
    j["fallenRaces"] = fallenRaces_;
    j["fallen"] = fallen_;
    j["brokenRuns"] = brokenRuns_;
    j["broken"] = broken_;
    return j;
}

}  // namespace sb::sim

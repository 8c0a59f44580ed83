#pragma once
// RunSummary: the figures of many races of one level and policy: win rate of the policy, places per racer,
// race length for the winner (median and worst), stuck races, races in which a racer fell under the track,
// and runs that broke. Built from the JSON
// reports (RaceReport::ToJson), so reports from worker processes add up the same way.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace sb::sim {

class RunSummary {
public:
    void Add(const nlohmann::json& report);
    nlohmann::json ToJson() const;

    int runs() const { return runs_; }
    double winRate() const { return runs_ ? static_cast<double>(wins_) / runs_ : 0; }
    int stuckRaces() const { return stuckRaces_; }
    // Winner's finish times, median and worst; -1 when no race had a winner.
    double MedianLength() const;
    double WorstLength() const;

private:
    int runs_ = 0;
    int wins_ = 0;
    int stuckRaces_ = 0;
    int stuckPlayer_ = 0;  // races in which the player was stuck
    int stuckBots_ = 0;    // races in which a bot was stuck
    int calmed_ = 0;       // races in which a player pressing at random got its grace (RaceReport::calmedAt)
    int fallenRaces_ = 0;  // races in which some racer went under the track's floor, back or not
    int brokenRuns_ = 0;
    std::vector<std::string> racerNames_;
    std::vector<std::vector<int>> places_;  // per racer: count of place 0 (not finished) .. 4
    std::vector<double> lengths_;
    nlohmann::json stuck_ = nlohmann::json::array();   // first few stuck racers, with their seeds
    nlohmann::json broken_ = nlohmann::json::array();  // first few error lines of broken runs
    nlohmann::json fallen_ = nlohmann::json::array();  // first few racers that fell, with their seeds
    int level_ = 0;
    std::string policy_;
    nlohmann::json upgrades_;  // null: the saved ones
    uint64_t firstSeed_ = 0, lastSeed_ = 0;
};

}  // namespace sb::sim

#pragma once
// RaceReport: what one simulated race showed: per racer its place, finish time, the vehicles it used and
// the sections it entered; the player's reward; the analytics events; the scene reached after the result
// screen; the saved keys that changed; racers stuck when the time ran out. ToJson gives the printed form.
#include <cstdint>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tools/sim/SavedKeys.h"

namespace sb::sim {

struct SectionEntry {
    int index = 0;  // the level file's section
    int topography = 0;
    double at = 0;  // seconds after the race start
};

struct StuckRacer {
    glm::vec3 position{0.0f};
    std::string vehicle;
    int topography = 0;
    std::string phase;    // the racer's own phase then ("on path", "blocked" …)
    bool fallen = false;  // it is under the track's floor, not standing somewhere on it
};

// The first moment a racer was under the track's floor (TrackFloor), whether or not it came back.
struct FellBelow {
    double at = 0;  // seconds after the race start
    glm::vec3 position{0.0f};
};

// One sample of a racer, for tracing a race.
struct TraceSample {
    double t = 0;
    int racer = 0;
    glm::vec3 position{0.0f};
    std::string vehicle;
    int topography = 0;  // the racer's own idea of where it is
    float speed = 0;     // its path follower's speed
};

struct RacerReport {
    int racer = 0;                      // 0 the player, 1..3 the bots
    std::string name;                   // "player", "bot 1" …
    int place = 0;                      // 1..4; 0 when it did not finish
    double finishTime = -1;             // seconds after the race start; -1 when it did not finish
    std::vector<std::string> vehicles;  // labels, in the order it took them
    std::vector<SectionEntry> sections;
    std::optional<StuckRacer> stuck;
    std::optional<FellBelow> fell;
};

struct EventRecord {
    std::string name;
    double at = 0;  // seconds after the race start (negative before it)
    nlohmann::json params = nlohmann::json::object();
};

struct RaceReport {
    int level = 0;
    int displayLevel = 0;
    uint64_t seed = 0;
    std::string policy;
    std::vector<int> upgrades;  // the vehicles' upgrade levels set before the race; empty: the saved ones
    std::vector<RacerReport> racers;
    int reward = 0;  // the reward the result screen gave
    bool won = false;
    bool resultShown = false;      // the player finished and the result screen opened
    std::string sceneAfterResult;  // "" when no result screen was left
    std::vector<EventRecord> events;
    std::vector<KeyChange> savedKeys;
    std::vector<std::string> errors;      // error lines of the game's log
    std::vector<std::string> recoveries;  // the racers' recovery lines of the game's log, during the race
    std::vector<TraceSample> trace;       // only when asked for
    // Seconds into the race at which a player pressing at random, not over the line when the time was up,
    // began to play well for its grace (SimPolicy::CalmGrace); unset when that never happened.
    std::optional<double> calmedAt;
    double raceStartAt = 0;       // game seconds from the loading screen to the race start
    double simulatedSeconds = 0;  // game seconds simulated in all
    double wallSeconds = 0;       // wall time of the whole run
    double raceWallSeconds = 0;   // wall time from the race start to its end
    double raceCpuSeconds = 0;    // processor time of this thread over the same span
    double raceSimSeconds = 0;    // game seconds from the race start to its end

    // Winner's finish time, or -1 when nobody finished.
    double WinnerTime() const;
    bool AnyStuck() const;
    bool AnyFell() const;
    nlohmann::json ToJson() const;
};

}  // namespace sb::sim

/*
 * Answers summary questions about a race and writes its record as JSON. The summaries scan the
 * racers afresh on each call, and ToJson uses them too, so its race-wide keys agree with its racer
 * entries. RaceDriver fills the racers only at the end of Race.
 */
#include "tools/sim/RaceReport.h"

#include <cmath>

namespace sb::sim {

namespace {

// Times to the millisecond: the report stays readable and byte-identical for equal races.
double Ms(double t) { return std::round(t * 1000.0) / 1000.0; }

}  // namespace

// Gives -1 when no racer took first place, which ToJson writes as null.
double RaceReport::WinnerTime() const {
    for (const RacerReport& r : racers)
        if (r.place == 1) return r.finishTime;
    return -1;
}

bool RaceReport::AnyStuck() const {
    for (const RacerReport& r : racers)
        if (r.stuck) return true;
    return false;
}

// Apart from AnyStuck, since a racer that dropped below the track may still finish: the driver
// notes the fall and lets the race go on.
bool RaceReport::AnyFell() const {
    for (const RacerReport& r : racers)
        if (r.fell) return true;
    return false;
}

nlohmann::json RaceReport::ToJson() const {
    using nlohmann::json;
    json j;
    j["level"] = level;
    j["displayLevel"] = displayLevel;
    j["seed"] = seed;
    j["policy"] = policy;
    if (!upgrades.empty()) j["upgrades"] = upgrades;
    // Made an array at once, because a default json is null and a report without racers must give
    // [].
    json racersJson = json::array();
    for (const RacerReport& r : racers) {
        json rj;
        rj["racer"] = r.racer;
        rj["name"] = r.name;
        rj["place"] = r.place;
        rj["finishTime"] = r.finishTime < 0 ? json(nullptr) : json(Ms(r.finishTime));
        rj["vehicles"] = r.vehicles;
        json sections = json::array();
        for (const SectionEntry& s : r.sections)
            sections.push_back({{"index", s.index}, {"topography", s.topography}, {"at", Ms(s.at)}});
        rj["sections"] = sections;
        if (r.stuck) {
            const glm::vec3& p = r.stuck->position;
            // The braces become an object since each entry is a pair led by a string; the
            // position, led by a number, stays an array.
            rj["stuck"] = {{"position", {Ms(p.x), Ms(p.y), Ms(p.z)}},
                           {"vehicle", r.stuck->vehicle},
                           {"topography", r.stuck->topography},
                           {"phase", r.stuck->phase},
                           {"kind", r.stuck->fallen ? "fallen" : "stuck"}};
        } else {
            rj["stuck"] = nullptr;
        }
        if (r.fell) {
            const glm::vec3& p = r.fell->position;
            rj["fell"] = {{"at", Ms(r.fell->at)}, {"position", {Ms(p.x), Ms(p.y), Ms(p.z)}}};
        }
        racersJson.push_back(rj);
    }
    j["racers"] = racersJson;
    j["won"] = won;
    j["reward"] = reward;
    j["resultShown"] = resultShown;
    j["winnerTime"] = WinnerTime() < 0 ? json(nullptr) : json(Ms(WinnerTime()));
    j["stuck"] = AnyStuck();
    // Written only when true, unlike "stuck", which is there in every report; a reader must take a
    // missing key as no fall.
    if (AnyFell()) j["fell"] = true;
    if (calmedAt) j["calmedAt"] = Ms(*calmedAt);
    json eventsJson = json::array();
    for (const EventRecord& e : events)
        eventsJson.push_back({{"name", e.name}, {"at", Ms(e.at)}, {"params", e.params}});
    j["events"] = eventsJson;
    j["sceneAfterResult"] = sceneAfterResult.empty() ? json(nullptr) : json(sceneAfterResult);
    j["savedKeysChanged"] = SavedKeys::ToJson(savedKeys);
    j["errors"] = errors;
    if (!recoveries.empty()) j["recoveries"] = recoveries;  // only races that needed one
    if (!trace.empty()) {
        json samples = json::array();
        for (const TraceSample& t : trace)
            samples.push_back({{"t", Ms(t.t)},
                               {"racer", t.racer},
                               {"position", {Ms(t.position.x), Ms(t.position.y), Ms(t.position.z)}},
                               {"vehicle", t.vehicle},
                               {"topography", t.topography},
                               {"speed", Ms(t.speed)}});
        j["trace"] = samples;
    }
    // Session time, whereas finish, section and trace times count from the race start: with 12.5
    // here, a finishTime of 80.25 is session time 92.75.
    j["raceStartAt"] = Ms(raceStartAt);
    j["simulatedSeconds"] = Ms(simulatedSeconds);
    return j;
}

}  // namespace sb::sim

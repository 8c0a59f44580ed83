#include "tools/lint/LevelRules.h"

#include <algorithm>
#include <set>

#include "game/content/track/LevelFile.h"
#include "game/core/Terrain.h"
#include "game/core/VehicleId.h"
#include "game/vehicles/ButtonLevel.h"
#include "game/vehicles/Infor.h"

namespace sb {

namespace {

// The longest ramp a runner gets up: it jumps 7 forward off the ramp and must come down on its upper half.
constexpr float kLongestRamp = 8.0f;
// A racer that leaves the helicopter glides 90 forward; past the line it needs ground to come down on.
constexpr float kHelicopterRunout = 100.0f;
// A balloon's knock-back ends this far before the balloon.
constexpr float kBalloonFromStart = 10.0f;
const char* kLevelList = "Data/levels.json";

std::string SectionName(int i) { return "sections[" + std::to_string(i) + "]"; }
std::string TopographyName(int t) { return Terrain::Name(t) + " (" + std::to_string(t) + ")"; }

struct Offered {
    const char* key;
    std::string label;
    int id;
};

std::vector<Offered> OfferedOf(const ButtonLevel& b) {
    std::vector<Offered> out;
    for (const auto& [key, label] : {std::pair<const char*, const std::string*>{"vehicle1", &b.vehicle1},
                                     {"vehicle2", &b.vehicle2},
                                     {"vehicle3", &b.vehicle3}})
        if (!label->empty()) out.push_back({key, *label, label->back() - '0'});
    return out;
}

std::string Names(const std::vector<Offered>& v) {
    std::string out;
    for (const Offered& o : v) out += (out.empty() ? "" : ", ") + o.label;
    return out;
}

// The passability rules of `level` with these vehicles; `useful` gets the vehicles that are the one to take
// somewhere.
std::vector<std::string> Passable(const LevelFile& level, const std::vector<Offered>& offered,
                                  const LevelRules::SpeedOf& speed, std::set<int>* useful) {
    std::vector<std::string> out;
    const std::string names = Names(offered);
    auto has = [&](int v) {
        return std::any_of(offered.begin(), offered.end(), [v](const Offered& o) { return o.id == v; });
    };
    for (int i = 0; i < static_cast<int>(level.sections.size()); ++i) {
        const LevelSection& s = level.sections[static_cast<size_t>(i)];
        const int t = s.topography;
        int best = 0;
        for (const Offered& o : offered) best = std::max(best, speed(o.id, t));
        if (best == 0) {
            out.push_back(level.source + ": " + SectionName(i) + ": none of the level's vehicles (" + names +
                          ") moves on " + TopographyName(t));
        } else if (useful) {
            for (const Offered& o : offered)
                if (speed(o.id, t) == best) useful->insert(o.id);
        }
        // Bots draw from the level's vehicles without the helicopter, which they take only where it is
        // forced (chasms and walls): elsewhere one of the others must move, or every bot stands there.
        bool botMoves = false;
        for (const Offered& o : offered)
            botMoves = botMoves || (o.id != VehicleId::Helicopter && speed(o.id, t) > 0);
        if (best > 0 && !botMoves && !Terrain::IsHelicopterOnly(t))
            out.push_back(level.source + ": " + SectionName(i) +
                          ": only the helicopter of the level's vehicles (" + names + ") moves on " +
                          TopographyName(t) + ", and the bots never take it there");
        // A bot carried across water stops at the far shore and needs a vehicle that moves on the water (not
        // a boat: boats only cross) to reach the next section.
        else if (Terrain::IsWater(t)) {
            bool leaves = false;
            for (const Offered& o : offered)
                leaves = leaves || (o.id != VehicleId::Helicopter && o.id != VehicleId::Cano &&
                                    o.id != VehicleId::Kayak && speed(o.id, t) > 0);
            if (!leaves)
                out.push_back(level.source + ": " + SectionName(i) + ": no vehicle of the level (" + names +
                              ") but a boat moves on " + TopographyName(t) +
                              ", so a bot that has crossed it cannot leave the water");
        }
        // A rock stops every other vehicle and marks the racer; a marked racer rejoins its path after a lake
        // crossing only in the drilling machine, so the helicopter alone is not enough.
        if (!s.rocks.empty()) {
            if (!has(VehicleId::Drilling))
                out.push_back(level.source + ": " + SectionName(i) +
                              ".rocks: none of the level's vehicles (" + names +
                              ") breaks a rock (the drilling machine)");
            else if (speed(VehicleId::Drilling, t) == 0)
                out.push_back(level.source + ": " + SectionName(i) + ".rocks: a rock on " +
                              TopographyName(t) +
                              ", where the drilling machine does not move: nothing gets past it");
            else if (useful)
                useful->insert(VehicleId::Drilling);
        }
    }
    return out;
}

}  // namespace

LevelRules::SpeedOf LevelRules::Speeds(const Infor& t) {
    const std::vector<const std::vector<Path_Speed_Player>*> rows{&t.human.humanInfors,
                                                                  &t.car.carInfors,
                                                                  &t.helicopter.helicopterInfors,
                                                                  &t.Paragliding.ParaglidingInfors,
                                                                  &t.Cano.CanoInfors,
                                                                  &t.Armored_car.Armored_carInfors,
                                                                  &t.Bicycle.BicycleInfors,
                                                                  &t.SnowMobile.SnowMobileInfors,
                                                                  &t.Kayak.KayakInfors,
                                                                  &t.Drilling.DrillingInfors};
    return [rows](int vehicle, int topography) {
        if (vehicle < 0 || vehicle >= static_cast<int>(rows.size()) || topography < 0) return 0;
        const auto& row = *rows[static_cast<size_t>(vehicle)];
        return topography < static_cast<int>(row.size()) ? row[static_cast<size_t>(topography)].speed : 0;
    };
}

std::vector<std::string> LevelRules::CheckLayout(const LevelFile& level) {
    std::vector<std::string> out;
    const auto& secs = level.sections;
    for (int i = 0; i < static_cast<int>(secs.size()); ++i) {
        const LevelSection& s = secs[static_cast<size_t>(i)];
        const std::string where = level.source + ": " + SectionName(i);
        if (s.topography == Terrain::Ramp) {
            if (i > 0 && Terrain::IsWater(secs[static_cast<size_t>(i - 1)].topography))
                out.push_back(where + ".topography: a ramp right after " +
                              TopographyName(secs[static_cast<size_t>(i - 1)].topography) +
                              ": a jump from the water lands on the ramp's slope and slides back");
            if (s.length > kLongestRamp)
                out.push_back(where +
                              ".length: a ramp longer than 8: the runner jumps 7 forward and comes down on "
                              "its lower half, where it cannot rejoin its path");
        }
        if (i == 0 && !s.balloons.empty() && s.balloons.front() < kBalloonFromStart)
            out.push_back(
                where + ".balloons[0]: a balloon " + std::to_string(static_cast<int>(s.balloons.front())) +
                " from the start: its knock-back ends 10 before it, behind the start line where no path is");
        if (!s.hops.empty() && s.topography != Terrain::Stairs && s.topography != Terrain::Stones)
            out.push_back(where + ".hops: hops only on stairs (1) or stones (8), not on " +
                          TopographyName(s.topography) +
                          ": a wheeled vehicle that hops comes down where it cannot rejoin its path");
    }
    return out;
}

std::vector<std::string> LevelRules::Check(const LevelFile& level, const ButtonLevel& buttons, int index,
                                           const SpeedOf& speed) {
    std::vector<std::string> out = CheckLayout(level);
    const std::vector<Offered> offered = OfferedOf(buttons);
    const std::string where = std::string(kLevelList) + ": buttonLevel[" + std::to_string(index) + "]";
    std::set<int> useful;
    for (std::string& p : Passable(level, offered, speed, &useful)) out.push_back(std::move(p));
    for (const Offered& o : offered)
        if (!useful.count(o.id))
            out.push_back(where + "." + o.key + ": \"" + o.label +
                          "\" is not the fastest of the level's vehicles on "
                          "any section of " +
                          level.source + ", so it is never worth taking");
    auto has = [&](int v) {
        return std::any_of(offered.begin(), offered.end(), [v](const Offered& o) { return o.id == v; });
    };
    const bool ramps = std::any_of(level.sections.begin(), level.sections.end(),
                                   [](const LevelSection& s) { return s.topography == Terrain::Ramp; });
    if (ramps && has(VehicleId::Drilling))
        out.push_back(where + ": the drilling machine on " + level.source +
                      ", which has a ramp: after a jump it never rejoins its path");
    if (has(VehicleId::Helicopter) && level.runout < kHelicopterRunout)
        out.push_back(
            level.source + ": runout: " + std::to_string(static_cast<int>(level.runout)) +
            " with the helicopter offered: a racer that leaves it near the line glides 90 forward and "
            "needs at least 100 past the line");
    // The first level is played on display level 1, where the third button is hidden. The bots draw from
    // every vehicle of the level's buttons, so they would have there, where it is the fastest, a vehicle the
    // player cannot take.
    if (level.number == 1 && offered.size() == 3) {
        const std::vector<Offered> shown(offered.begin(), offered.begin() + 2);
        if (!Passable(level, shown, speed, nullptr).empty())
            out.push_back(where + ".vehicle3: \"" + offered[2].label + "\" is needed on " + level.source +
                          " but the third button is hidden on display level 1; put it on button 1 or 2");
        else
            out.push_back(where + ".vehicle3: \"" + offered[2].label + "\" on " + level.source +
                          ": the third button is hidden on display level 1, where the bots still draw its "
                          "vehicle and the player cannot take it; leave it empty");
    }
    return out;
}

}  // namespace sb

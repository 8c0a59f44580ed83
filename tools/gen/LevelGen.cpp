#include "tools/gen/LevelGen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "game/content/track/LevelFile.h"
#include "game/core/Terrain.h"
#include "game/core/VehicleId.h"

namespace sb {

namespace {

using nlohmann::json;

constexpr int kVehicles = VehicleId::Count;
constexpr int kMaxRamps = LevelFile::kMaxFlyPaths;
constexpr int kTries = 400;
// Heights stay well inside the format's -2000..2000, whatever a level's drops and climbs add up to.
constexpr float kHeightBound = 1500.0f;
// A balloon's knock-back ends 10 before it: on the first section, not before the start line.
constexpr float kBalloonFromStart = 10.0f;
// The simulator calls a racer stuck that is not over the line 180 s after the start (on a long track, one
// second per 6 of it); the slowest moving race takes at most this share of that.
constexpr double kRaceTime = 180.0;
constexpr double kSlowestAverage = 6.0;
constexpr double kTimeShare = 0.6;

const std::array<const char*, VehicleId::Count> kLabels = {
    "Human 0",       "Car 1",  "Helicopter 2",   "Paragliding 3", "Cano 4",
    "Armored car 5", "Bike 6", "Snow vehicle 7", "Kayak 8",       "Drilling machine 9"};

bool PlainGround(int t) {
    return !(Terrain::IsWater(t) || Terrain::IsHelicopterOnly(t) || t == Terrain::Cliff ||
             t == Terrain::Ramp);
}
bool LandingGround(int t) {
    return !(Terrain::IsHelicopterOnly(t) || t == Terrain::Cliff || t == Terrain::Ramp);
}
bool TakesObstacles(int t) { return LandingGround(t); }
bool Has(const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); }

// Lengths and heights to a tenth: the files stay readable.
double Tenth(double v) { return std::round(v * 10.0) / 10.0; }

}  // namespace

std::string LevelGen::Label(int vehicle) { return kLabels[static_cast<size_t>(vehicle)]; }

LevelGen::LevelGen(uint64_t seed, LevelRules::SpeedOf speed)
    : random_(seed * 0x2545F4914F6CDD1Dull + 0x6E17ull), speed_(std::move(speed)) {}

// Two or three different vehicles, at most one of them the helicopter (the bots need two others), and one
// that moves on road (every race starts on it). The helicopter comes often: it alone opens chasms and walls.
std::vector<int> LevelGen::DrawVehicles() {
    for (;;) {
        std::vector<int> v;
        const int count = random_.Value() < 0.15f ? 2 : 3;
        if (count == 3 && random_.Value() < 0.45f) v.push_back(VehicleId::Helicopter);
        while (static_cast<int>(v.size()) < count) {
            const int id = random_.RangeInt(0, kVehicles);
            if (id != VehicleId::Helicopter && !Has(v, id)) v.push_back(id);
        }
        const bool road =
            std::any_of(v.begin(), v.end(), [&](int id) { return speed_(id, Terrain::Road) > 0; });
        if (road) return v;
    }
}

// A section kind the vehicles can race: some vehicle moves on it, one that the bots may draw (not the
// helicopter) too unless the helicopter is forced there (chasms and walls), and on water one that is not a
// boat either, so that a bot carried across can leave the water.
bool LevelGen::Allowed(int t, const std::vector<int>& vehicles) const {
    bool moves = false, botMoves = false, leaves = false;
    for (int id : vehicles) {
        moves = moves || speed_(id, t) > 0;
        botMoves = botMoves || (id != VehicleId::Helicopter && speed_(id, t) > 0);
        leaves = leaves || (id != VehicleId::Helicopter && !VehicleId::IsBoat(id) && speed_(id, t) > 0);
    }
    if (!moves) return false;
    if (!Terrain::IsHelicopterOnly(t) && !botMoves) return false;
    if (Terrain::IsWater(t) && !leaves) return false;
    if (t == Terrain::Ramp && Has(vehicles, VehicleId::Drilling)) return false;
    return true;
}

// Mostly short sections, sometimes long ones, now and then very long stretches of open ground, always
// within the format's range for the kind. Slow ground stays shorter, so that every racer that keeps moving
// finishes in the simulator's time.
float LevelGen::Length(int t) {
    const float min = static_cast<float>(LevelFile::MinLength(t));
    if (t == Terrain::Ramp) return min;
    const bool open = t == Terrain::Road || t == Terrain::Dirt || t == Terrain::Meadow ||
                      t == Terrain::Trail || t == Terrain::Snow;
    const float r = random_.Value();
    float max = min + 150;
    if (r < 0.03f && open) {
        max = 3000;
        Count("long section (over 400)");
    } else if (r < 0.2f) {
        max = 400;
    }
    if (t == Terrain::Cliff || t == Terrain::Stairs) max = std::min(max, 120.0f);
    return static_cast<float>(Tenth(random_.Range(min, std::max(min, max))));
}

// One section of kind t after ground ending at `height`; `height` becomes where it ends.
json LevelGen::Section(int t, const std::vector<int>& vehicles, float& height, float minLength) {
    const bool firstSection = drawnSections_++ == 0;
    json s;
    s["topography"] = random_.Value() < 0.5f ? json(Terrain::Name(t)) : json(t);
    const float length = std::max(Length(t), minLength);
    s["length"] = Tenth(length);
    Count("kind " + Terrain::Name(t));

    // Where it starts: where the last one ended, now and then lower (a step down) or a little higher.
    const float r = random_.Value();
    if (r < 0.12f) {
        height = static_cast<float>(Tenth(height - random_.Range(0.5f, 40.0f)));
        s["height"] = Tenth(height);
        Count("height (a step down)");
    } else if (r < 0.16f) {
        height = static_cast<float>(Tenth(height + random_.Range(0, 0.4f)));
        s["height"] = Tenth(height);
        Count("height (a little up)");
    }
    // What it climbs.
    float rise = 0;
    switch (t) {
        case Terrain::Stairs:
            rise = random_.Value() < 0.2f ? -random_.Range(1, 20) : random_.Range(1, 40);
            break;
        case Terrain::Cliff:
            rise = random_.Range(2, 60);
            break;
        case Terrain::Ramp:
            rise = random_.Range(0.5f, 12);
            break;
        case Terrain::Chasm:
        case Terrain::Wall:
            rise = 0;
            break;
        default:
            if (random_.Value() < 0.35f)
                rise = std::clamp(random_.Range(-0.15f, 0.15f) * length, -60.0f, 60.0f);
    }
    if (height + rise > kHeightBound || height + rise < -kHeightBound) rise = t == Terrain::Ramp ? 1 : 0;
    rise = static_cast<float>(Tenth(rise));
    if (t == Terrain::Ramp && rise <= 0) rise = 1;
    if (t == Terrain::Cliff && rise < 2) rise = 2;
    if (rise != 0 || random_.Value() < 0.1f) {
        if (random_.Value() < 0.25f && !Terrain::IsHelicopterOnly(t)) {
            s["endHeight"] = Tenth(height + rise);
            Count("endHeight");
        } else {
            s["rise"] = Tenth(rise);
            Count("rise");
        }
    }
    height = static_cast<float>(Tenth(height + rise));

    if (Terrain::IsWater(t) && random_.Value() < 0.7f) {
        s["depth"] = Tenth(random_.Range(0.6f, 20));
        Count("depth (water)");
    }
    if (t == Terrain::Chasm && random_.Value() < 0.7f) {
        s["depth"] = Tenth(random_.Range(8, 200));
        Count("depth (chasm)");
    }
    if (t == Terrain::Wall) {
        if (random_.Value() < 0.7f) {
            s["wallHeight"] = Tenth(random_.Range(3, 60));
            Count("wallHeight");
        }
        if (random_.Value() < 0.5f) {
            s["climb"] = random_.Value() < 0.6f ? "straightUp" : "toWall";
            Count(std::string("climb ") + s["climb"].get<std::string>());
        }
    }
    if (t == Terrain::Ramp) {
        s["drop"] = Tenth(random_.Range(0, 60));
        s["fly"] = Tenth(random_.Range(20, 300));
        Count("ramp drop and fly");
    }
    if (random_.Value() < 0.15f) {
        s["terrain"] = random_.RangeInt(0, Terrain::Count);
        Count("terrain (look)");
    }
    if (random_.Value() < 0.15f) {
        s["label"] = "part " + std::to_string(random_.RangeInt(1, 100));
        Count("label");
    }
    if (TakesObstacles(t)) {
        auto obstacles = [&](const char* key, float chance, int most) {
            if (random_.Value() >= chance) return;
            json at = json::array();
            const int n = random_.RangeInt(1, most + 1);
            for (int k = 0; k < n; ++k) at.push_back(Tenth(random_.Range(0, length)));
            if (std::string(key) == "balloons" && firstSection)
                for (auto& b : at) b = std::max(b.get<double>(), static_cast<double>(kBalloonFromStart));
            s[key] = at;
            Count(std::string("obstacle ") + key);
        };
        obstacles("balloons", 0.25f, 3);
        obstacles("trains", 0.1f, 2);
        if (Has(vehicles, VehicleId::Drilling) && speed_(VehicleId::Drilling, t) > 0)
            obstacles("rocks", 0.35f, 2);
        if (t == Terrain::Stairs || t == Terrain::Stones) obstacles("hops", 0.5f, 2);
    }
    return s;
}

bool LevelGen::TryLevel(int n, const std::vector<int>& vehicles, Level& out) {
    pending_.clear();
    drawnSections_ = 0;
    std::vector<int> allowed;
    for (int t = 0; t < Terrain::Count; ++t)
        if (Allowed(t, vehicles)) allowed.push_back(t);
    // One kind per vehicle on which it is the fastest of the level's (the drilling machine is the one at
    // rocks, which the sections bring), so every button is worth pressing.
    std::vector<int> bag;
    for (int id : vehicles) {
        if (id == VehicleId::Drilling) continue;
        std::vector<int> best;
        for (int t : allowed) {
            int top = 0;
            for (int other : vehicles) top = std::max(top, speed_(other, t));
            if (speed_(id, t) == top && top > 0) best.push_back(t);
        }
        if (best.empty()) return false;
        bag.push_back(best[static_cast<size_t>(random_.RangeInt(0, static_cast<int>(best.size())))]);
    }

    json sections = json::array();
    std::vector<int> kinds;
    float height = 0;
    bool rocks = false;
    int ramps = 0;
    float needLanding = 0;  // after a ramp: the landing section's least length
    auto add = [&](int t) {
        json s = Section(t, vehicles, height, needLanding);
        if (t == Terrain::Ramp) {
            ++ramps;
            height -= static_cast<float>(s["drop"].get<double>());
            needLanding = static_cast<float>(s["fly"].get<double>()) + 5 + random_.Range(0.5f, 60);
        } else {
            needLanding = 0;
        }
        if (!kinds.empty()) {
            const int p = kinds.back();
            if (Terrain::IsWater(p) && Terrain::IsWater(t)) Count("water after water");
            if (t == Terrain::Wall) Count("wall after " + Terrain::Name(p));
            if (t == Terrain::Ramp) Count("ramp after " + Terrain::Name(p));
        }
        rocks = rocks || s.contains("rocks");
        kinds.push_back(t);
        sections.push_back(std::move(s));
    };
    // What may follow kind p: landing ground after a ramp, no ramp after water, at most four ramps.
    auto fits = [&](int t) {
        const int p = kinds.back();
        if (p == Terrain::Ramp && !LandingGround(t)) return false;
        if (t == Terrain::Ramp && (Terrain::IsWater(p) || ramps >= kMaxRamps)) return false;
        return true;
    };

    add(Terrain::Road);
    const int middle = random_.RangeInt(3, 11);
    for (int slot = 0; slot < middle || !bag.empty(); ++slot) {
        if (slot > middle + 8) return false;
        int t = -1;
        const int left = std::max(1, middle - slot);
        if (!bag.empty() && random_.Value() < static_cast<float>(bag.size()) / static_cast<float>(left)) {
            const size_t k = static_cast<size_t>(random_.RangeInt(0, static_cast<int>(bag.size())));
            if (fits(bag[k])) {
                t = bag[k];
                bag.erase(bag.begin() + static_cast<long>(k));
            }
        }
        if (t < 0) {
            std::vector<int> options;
            for (int a : allowed)
                if (fits(a)) options.push_back(a);
            if (options.empty()) return false;
            t = options[static_cast<size_t>(random_.RangeInt(0, static_cast<int>(options.size())))];
            bag.erase(std::remove(bag.begin(), bag.end(), t), bag.end());
        }
        add(t);
    }
    // The finish is on plain ground (and after a ramp on landing ground long enough for the glide).
    if (!PlainGround(kinds.back()) || kinds.back() == Terrain::Ramp) {
        std::vector<int> plain;
        for (int a : allowed)
            if (PlainGround(a)) plain.push_back(a);
        if (plain.empty()) return false;
        add(plain[static_cast<size_t>(random_.RangeInt(0, static_cast<int>(plain.size())))]);
    }
    if (Has(vehicles, VehicleId::Drilling) && !rocks) {
        // The drilling machine is the one to take at rocks: give some section that takes obstacles a rock.
        std::vector<size_t> hosts;
        for (size_t i = 0; i < kinds.size(); ++i)
            if (TakesObstacles(kinds[i]) && speed_(VehicleId::Drilling, kinds[i]) > 0) hosts.push_back(i);
        if (hosts.empty()) return false;
        json& s = sections[hosts[static_cast<size_t>(random_.RangeInt(0, static_cast<int>(hosts.size())))]];
        s["rocks"] = json::array({Tenth(random_.Range(0, static_cast<float>(s["length"].get<double>())))});
        Count("obstacle rocks");
    }

    // Every racer that keeps moving finishes in the simulator's time, even in the slowest vehicle that moves
    // on each section (the helicopter only where nothing else does): a sea swum for 300 is no race. Slow
    // sections are shortened to fit (not the landing after a ramp, whose length the glide needs; obstacles
    // past the new end go), else the level is drawn again.
    std::vector<int> slowest(kinds.size(), 0);
    double worst = 0, length = 0;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const int t = kinds[i];
        for (int id : vehicles)
            if (const int v = speed_(id, t); v > 0 &&
                                             (id != VehicleId::Helicopter || Terrain::IsHelicopterOnly(t)) &&
                                             (slowest[i] == 0 || v < slowest[i]))
                slowest[i] = v;
        const double len = sections[i]["length"].get<double>();
        length += len;
        if (slowest[i] > 0) worst += len / slowest[i];
    }
    const double budget = kTimeShare * std::max(kRaceTime, length / kSlowestAverage);
    if (worst > budget) {
        double slow = 0;  // the time on the sections that may be shortened
        for (size_t i = 0; i < kinds.size(); ++i)
            if (slowest[i] > 0 && slowest[i] < kSlowestAverage && (i == 0 || kinds[i - 1] != Terrain::Ramp))
                slow += sections[i]["length"].get<double>() / slowest[i];
        const double keep = slow > worst - budget ? (slow - (worst - budget)) / slow : 0.0;
        for (size_t i = 0; i < kinds.size(); ++i) {
            if (!(slowest[i] > 0 && slowest[i] < kSlowestAverage &&
                  (i == 0 || kinds[i - 1] != Terrain::Ramp)))
                continue;
            json& sec = sections[i];
            const double len = sec["length"].get<double>();
            const double shorter =
                std::max(static_cast<double>(LevelFile::MinLength(kinds[i])), Tenth(len * keep));
            worst -= (len - shorter) / slowest[i];
            sec["length"] = shorter;
            for (const char* key : {"balloons", "rocks", "hops", "trains"}) {
                if (!sec.contains(key)) continue;
                json kept = json::array();
                for (const auto& at : sec[key])
                    if (at.get<double>() < shorter) kept.push_back(at);
                sec[key] = kept;
                if (kept.empty()) sec.erase(key);
            }
        }
        if (worst > budget) return false;
    }

    json file;
    file["name"] = "Generated " + std::to_string(n);
    if (random_.Value() < 0.3f) {
        // Lanes at least 7 apart in any order, anywhere within the format's bounds.
        const float gap = random_.Range(7.5f, 40);
        const float offset = random_.Range(-200 + 1.5f * gap, 200 - 1.5f * gap);
        std::array<float, 4> x{-1.5f, -0.5f, 0.5f, 1.5f};
        for (size_t k = 3; k > 0; --k)
            std::swap(x[k], x[static_cast<size_t>(random_.RangeInt(0, static_cast<int>(k) + 1))]);
        json lanes = json::array();
        for (float v : x) lanes.push_back(Tenth(offset + v * gap));
        file["lanes"] = lanes;
        Count("lanes");
    }
    if (random_.Value() < 0.3f) {
        file["waypointStep"] = Tenth(random_.Range(4, 40));
        Count("waypointStep");
    }
    if (Has(vehicles, VehicleId::Helicopter)) {
        file["runout"] = Tenth(random_.Range(100, 200));
    } else if (random_.Value() < 0.4f) {
        file["runout"] = Tenth(random_.Range(10, 200));
        Count("runout");
    }
    file["sections"] = sections;

    // The buttons in a random order; the first level has no third (hidden there, the bots alone would have
    // its vehicle).
    std::vector<int> order = vehicles;
    for (size_t k = order.size() - 1; k > 0; --k)
        std::swap(order[k], order[static_cast<size_t>(random_.RangeInt(0, static_cast<int>(k) + 1))]);
    ButtonLevel b;
    b.level = n;
    std::vector<std::string> problems;
    LevelFile level = LevelFile::Parse(file.dump(), LevelFile::FileOf(n), problems);
    if (!problems.empty()) return false;
    level.number = n;
    for (size_t rotate = 0; rotate < order.size(); ++rotate) {
        b.vehicle1 = Label(order[0]);
        b.vehicle2 = Label(order[1]);
        b.vehicle3 = order.size() > 2 && n > 1 ? Label(order[2]) : "";
        // Two buttons shown are two vehicles for the bots only without the helicopter.
        const bool botsChoose = n > 1 || order.size() < 3 ||
                                (order[0] != VehicleId::Helicopter && order[1] != VehicleId::Helicopter);
        if (botsChoose && LevelRules::Check(level, b, n - 1, speed_).empty()) {
            out.file = std::move(file);
            out.buttons = b;
            for (const auto& [what, count] : pending_) drawn_[what] += count;
            return true;
        }
        std::rotate(order.begin(), order.begin() + 1, order.end());
    }
    return false;
}

LevelGen::Level LevelGen::Make(int n) {
    Level out;
    for (int attempt = 0; attempt < kTries; ++attempt)
        if (TryLevel(n, DrawVehicles(), out)) return out;
    throw std::runtime_error("no raceable level " + std::to_string(n) + " found in " +
                             std::to_string(kTries) + " draws");
}

}  // namespace sb

/*
 * Cuts the track into stretches once, then picks vehicles by working back from the finish line.
 * Best fills a table of least remaining times, last stretch first; each entry adds up the change
 * of vehicle, the time on the stretch and the entry after it. StretchAt gives the index Best
 * starts from.
 */
#include "tools/sim/RoutePlan.h"

#include <algorithm>
#include <limits>

#include "game/content/track/LevelSection.h"
#include "game/core/Terrain.h"
#include "game/core/VehicleId.h"

namespace sb::sim {

// The sections are kept by reference, so the vector must outlive the plan unchanged. Stretches lie
// in track order without gaps, and a section of zero length still gets one.
RoutePlan::RoutePlan(const std::vector<LevelSection>& sections, SpeedOf speedOf, std::vector<int> offered)
    : sections_(sections), speedOf_(std::move(speedOf)), offered_(std::move(offered)) {
    for (int i = 0; i < static_cast<int>(sections_.size()); ++i) {
        const LevelSection& s = sections_[static_cast<size_t>(i)];
        std::vector<float> rocks = s.rocks;
        std::sort(rocks.begin(), rocks.end());
        float at = 0;
        for (float r : rocks) {
            // Clamping to `at` keeps rock stretches from overlapping. Rocks at 20 and 24 in a
            // section of 50 give 0-12 clear, 12-20 rock, 20-24 rock and 24-50 clear.
            const float from = std::clamp(r - kRockStop, at, s.length);
            const float to = std::clamp(std::max(r, from + kRockStretch), from, s.length);
            if (from > at) stretches_.push_back({i, at, from, false});
            if (to > from) stretches_.push_back({i, from, to, true, r});
            at = to;
        }
        if (at < s.length || stretches_.empty() || stretches_.back().section != i)
            stretches_.push_back({i, at, s.length, false});
    }
}

// A distance on a boundary belongs to the stretch that begins there, one past the end to the
// section's last. An unknown section gives -1, which Best answers with an empty choice.
int RoutePlan::StretchAt(int section, float into) const {
    int found = -1;
    for (int k = 0; k < StretchCount(); ++k) {
        const Stretch& s = stretch(k);
        if (s.section != section) continue;
        found = k;
        if (into < s.to) break;
    }
    return found;
}

float RoutePlan::SpeedOn(int vehicle, int k) const {
    const Stretch& s = stretch(k);
    const int topography = sections_[static_cast<size_t>(s.section)].topography;
    // A rock stops every vehicle but the drilling machine, the helicopter over it and the canoe on water.
    if (s.rock && vehicle != VehicleId::Drilling && vehicle != VehicleId::Helicopter &&
        !(vehicle == VehicleId::Cano && Terrain::IsWater(topography)))
        return 0;
    if (vehicle == VehicleId::Helicopter) return kCruise;
    return static_cast<float>(speedOf_(vehicle, topography));
}

float RoutePlan::Time(int k, float length, int vehicle, int before, float speed) const {
    const Stretch& s = stretch(k);
    const LevelSection& section = sections_[static_cast<size_t>(s.section)];
    // The paraglider's ramp glide goes on `fly` past the ramp's top, over the landing section's start.
    if (s.from == 0 && k > 0 && before == VehicleId::Paragliding) {
        // The ramp's own time already covers this ground, so it is taken off here.
        const LevelSection& ramp = sections_[static_cast<size_t>(stretch(k - 1).section)];
        if (stretch(k - 1).section != s.section && ramp.topography == Terrain::Ramp)
            length = std::max(0.0f, length - ramp.fly);
    }
    float glide = 0;
    if (vehicle == VehicleId::Paragliding && section.topography == Terrain::Ramp && k + 1 < StretchCount())
        glide = std::min(section.fly, stretch(k + 1).to - stretch(k + 1).from);
    speed = std::max(speed, SpeedOn(vehicle, k));
    // The standing time must be finite: with an infinite one, no vehicle would pass the comparison
    // in Best where all of them stand.
    if (speed <= 0) return length > 0 ? kStanding : 0.0f;
    float t = (length + glide) / speed;
    // At cruise speed, a wall section 10 long and 30 high takes 10 / 20 + 30 / 10 = 3.5 s.
    if (vehicle == VehicleId::Helicopter && section.topography == Terrain::Wall)
        t += section.wallHeight / kClimb;
    return t;
}

// Getting into the helicopter costs 0.85 s, leaving it 0.55 s, any other change 0.05 s.
float RoutePlan::Penalty(int from, int to) const {
    if (from == to) return 0;
    return kChange + (to == VehicleId::Helicopter ? kTakeOff : 0.0f) +
           (from == VehicleId::Helicopter ? kLanding : 0.0f);
}

RoutePlan::Choice RoutePlan::Best(int k, float left, int current, float currentSpeed) const {
    const int n = StretchCount();
    if (k < 0 || k >= n) return {};
    // The vehicles in play: the offered ones and the current one, which may have no button (kept or lost).
    std::vector<int> vehicles = offered_;
    if (std::find(vehicles.begin(), vehicles.end(), current) == vehicles.end()) vehicles.push_back(current);
    const size_t m = vehicles.size();
    // Staying in a vehicle without a button is possible, but once left it cannot be chosen again.
    const auto allowed = [&](size_t p, size_t w) {
        return w == p || std::find(offered_.begin(), offered_.end(), vehicles[w]) != offered_.end();
    };
    // cost[j][p]: the least time from stretch j's start to the finish, coming in with vehicles[p]; pick[j][p]
    // the vehicle that takes it.
    std::vector<std::vector<float>> cost(static_cast<size_t>(n - k) + 1, std::vector<float>(m, 0.0f));
    // Both tables have a spare last row: its zero cost stands for the finish line, so the last
    // stretch needs no special case.
    std::vector<std::vector<size_t>> pick(static_cast<size_t>(n - k) + 1, std::vector<size_t>(m, 0));
    const auto choose = [&](int j, float length, size_t p, const std::vector<float>& after, size_t& best) {
        float least = std::numeric_limits<float>::infinity();
        // The current vehicle first: another one must be strictly quicker.
        for (size_t step = 0; step < m; ++step) {
            const size_t w = (p + step) % m;
            if (!allowed(p, w)) continue;
            // Where the player is now, a glide that carried it here is behind it.
            const int before = j == k ? -1 : vehicles[p];
            // The observed speed holds only for the vehicle being driven now; 0 leaves the others
            // at the plan's speed.
            const float seen = j == k && vehicles[w] == current ? currentSpeed : 0.0f;
            const float t =
                Penalty(vehicles[p], vehicles[w]) + Time(j, length, vehicles[w], before, seen) + after[w];
            if (t < least) {
                least = t;
                best = w;
            }
        }
        return least;
    };
    for (int j = n - 1; j > k; --j) {
        const size_t row = static_cast<size_t>(j - k);
        const Stretch& s = stretch(j);
        for (size_t p = 0; p < m; ++p)
            cost[row][p] = choose(j, s.to - s.from, p, cost[row + 1], pick[row][p]);
    }
    const size_t self =
        static_cast<size_t>(std::find(vehicles.begin(), vehicles.end(), current) - vehicles.begin());
    size_t here = self;
    choose(k, left, self, cost[1], here);
    Choice c;
    c.here = vehicles[here];
    // Read for the vehicle chosen here, not the current one, since the next choice depends on what
    // the player arrives in.
    if (k + 1 < n) c.next = vehicles[pick[1][here]];
    return c;
}

}  // namespace sb::sim

/*
 * Turns a level's list of sections into numbers along z. The constructor adds the section lengths
 * up into boundaries, then lays waypoints section by section, and the queries answer from those
 * two tables and the level. PathHeightAt interpolates between waypoints while GroundAt follows the
 * section's own slope, so the two differ where the path steps down an edge or comes down a shore.
 */
#include "game/content/track/TrackProfile.h"

#include <algorithm>
#include <cmath>

#include "game/core/Terrain.h"

namespace sb {

namespace {
// Number of pieces of about step at most, measured along the slope: 45 with a step of 10 gives 5.
// The small subtraction keeps rounding noise on an exact multiple from adding a piece, and the
// minimum of 1 lets callers divide by the result.
int Segments(float length, float rise, float step) {
    return std::max(1, static_cast<int>(std::ceil(std::hypot(length, rise) / step - 1e-4f)));
}
}  // namespace

TrackProfile::TrackProfile(const LevelFile& level) : level_(level) {
    const auto& secs = level.sections;
    starts_.push_back(0.0f);
    for (const auto& s : secs) starts_.push_back(starts_.back() + s.length);

    const float step = level.waypointStep;
    points_.push_back({0.0f, secs.empty() ? 0.0f : secs.front().startHeight, 0});
    for (size_t i = 0; i < secs.size(); ++i) {
        const LevelSection& s = secs[i];
        const int si = static_cast<int>(i);
        const float z0 = starts_[i], z1 = starts_[i + 1];
        const float h0 = s.startHeight, h1 = s.endHeight;
        // A section that starts below where the last one ended: the path steps down at the edge to the
        // ground, as racers fall, and meets the section's zone; a slope through the air to the next
        // waypoint would pass over it. (Water's path comes down to the water there anyway.)
        if (StepsDownTo(si) && !Terrain::IsWater(s.topography))
            points_.push_back({z0 + std::min(kDropStep, s.length * 0.5f), h0, si});
        if (Terrain::IsWater(s.topography)) {
            // Down to the water just after the shore, across on the surface, up onto the far shore.
            const float edge = std::min(3.0f, s.length / 4.0f);
            const float water = WaterHeight(si);
            // In a lake 8 long the edge is 2, so the flat part runs from z0 + 2 to z1 - 2.
            const float a = z0 + edge, b = z1 - edge;
            int n = Segments(b - a, 0.0f, step);
            // Starts at 0 because the near end of the surface has no waypoint yet; the slope loop
            // below starts at 1, as the previous section already ended at its z0.
            for (int j = 0; j <= n; ++j)
                points_.push_back({a + (b - a) * static_cast<float>(j) / n, water, si});
            points_.push_back({z1, h1, si});
            continue;
        }
        int n = Segments(s.length, h1 - h0, step);
        // A cliff rising 40 gets at least 8 pieces however short it is, so no piece climbs more
        // than 5.
        if (s.topography == Terrain::Cliff)  // climbed along waypoints up the face
            n = std::max(n, static_cast<int>(std::ceil(std::fabs(h1 - h0) / 5.0f)));
        for (int j = 1; j <= n; ++j) {
            float t = static_cast<float>(j) / n;
            points_.push_back({z0 + s.length * t, h0 + (h1 - h0) * t, si});
        }
    }
    if (!secs.empty()) {
        const float h = secs.back().endHeight;
        int n = Segments(level.runout, 0.0f, step);
        for (int j = 1; j <= n; ++j)
            points_.push_back(
                {FinishZ() + level.runout * static_cast<float>(j) / n, h, static_cast<int>(secs.size()) - 1});
    }
}

bool TrackProfile::StepsDownTo(int i) const {
    if (i <= 0 || i >= static_cast<int>(level_.sections.size())) return false;
    const LevelSection& prev = level_.sections[static_cast<size_t>(i) - 1];
    // The comparison is strict: after an end at 10, a start at 6 is no step, but 5.9 is.
    return prev.topography != Terrain::Ramp &&
           level_.sections[static_cast<size_t>(i)].startHeight < prev.endHeight - kDropOver;
}

float TrackProfile::WaterHeight(int i) const {
    const LevelSection& s = level_.sections[static_cast<size_t>(i)];
    return std::min(s.startHeight, s.endHeight) - s.depth;
}

float TrackProfile::PathHeightAt(float z) const {
    if (points_.empty()) return 0.0f;
    if (z <= points_.front().z) return points_.front().y;
    if (z >= points_.back().z) return points_.back().y;
    // The returns above leave z strictly inside the path, so the point found has one before it.
    // The search relies on waypoints being in order of z.
    auto it =
        std::upper_bound(points_.begin(), points_.end(), z, [](float v, const Point& p) { return v < p.z; });
    const Point& b = *it;
    const Point& a = *(it - 1);
    if (b.z - a.z <= 1e-6f) return b.y;
    return a.y + (b.y - a.y) * (z - a.z) / (b.z - a.z);
}

int TrackProfile::SectionAt(float z) const {
    int n = static_cast<int>(level_.sections.size());
    // A z exactly on a boundary belongs to the later section. Without sections the result is -1.
    for (int i = 0; i < n; ++i)
        if (z < starts_[static_cast<size_t>(i) + 1]) return i;
    return n - 1;
}

float TrackProfile::GroundAt(float z) const {
    if (level_.sections.empty()) return 0.0f;
    int i = SectionAt(z);
    const LevelSection& s = level_.sections[static_cast<size_t>(i)];
    if (Terrain::IsWater(s.topography)) return WaterHeight(i);
    float t = std::clamp((z - SectionStart(i)) / s.length, 0.0f, 1.0f);
    return s.startHeight + (s.endHeight - s.startHeight) * t;
}

std::vector<glm::vec2> TrackProfile::GlideLine(int i) const {
    const LevelSection& s = level_.sections[static_cast<size_t>(i)];
    const float z0 = SectionStart(i), z1 = SectionEnd(i);
    const float startZ = z0 + std::min(4.0f, s.length * 0.25f);
    const float topY = s.endHeight + 6.0f;
    const float endZ = z1 + s.fly, endY = GroundAt(endZ) + kGlideClearance;
    std::vector<glm::vec2> line{{startZ, GroundAt(startZ) + 5.0f}, {z1, topY}};
    // A fly of 50 is cut into 3 equal pieces; the last one ends exactly at endZ and endY.
    int m = std::max(2, static_cast<int>(std::ceil(s.fly / 20.0f)));
    for (int j = 1; j <= m; ++j) {
        float t = static_cast<float>(j) / m;
        line.emplace_back(z1 + s.fly * t, topY + (endY - topY) * t);
    }
    return line;
}

// Needs at least one lane. Lanes at -7, 0 and 7 give -13 here and 13 in MaxX.
float TrackProfile::MinX() const {
    return *std::min_element(level_.lanes.begin(), level_.lanes.end()) - kZoneWidth;
}

float TrackProfile::MaxX() const {
    return *std::max_element(level_.lanes.begin(), level_.lanes.end()) + kZoneWidth;
}

}  // namespace sb

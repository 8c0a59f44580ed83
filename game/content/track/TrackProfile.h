#pragma once
// TrackProfile: the geometry a level file implies along z: where each section starts and ends, the
// waypoints of the main path (the same z and height on every lane) and the path height at any z.
#include <glm/glm.hpp>
#include <vector>

#include "game/content/track/LevelFile.h"

namespace sb {

class TrackProfile {
public:
    struct Point {
        float z;
        float y;
        int section;  // the section the point lies in (the last one for the run-out)
    };

    // `level` must outlive the profile.
    explicit TrackProfile(const LevelFile& level);

    const LevelFile& level() const { return level_; }
    const std::vector<Point>& Waypoints() const { return points_; }

    float SectionStart(int i) const { return starts_[static_cast<size_t>(i)]; }
    float SectionEnd(int i) const { return starts_[static_cast<size_t>(i) + 1]; }
    float FinishZ() const { return starts_.back(); }
    float EndZ() const { return FinishZ() + level_.runout; }
    // Section i starts more than kDropOver below the end of the one before it, not a ramp (whose racers
    // jump or glide off it): racers come down a step to it, just past the edge.
    bool StepsDownTo(int i) const;
    // Height of a lake's or sea's water surface (section i must be one).
    float WaterHeight(int i) const;

    // Height of the main path at z, between its waypoints; clamped to the track's ends.
    float PathHeightAt(float z) const;
    // The section at z (the first for z < 0, the last past the finish).
    int SectionAt(float z) const;
    // Height of the surface a racer runs on at z: the section's slope, a lake's water, a chasm's rim.
    float GroundAt(float z) const;
    // The fly path of ramp section i as (z, height) points, the same on every lane: from just after the
    // ramp's start, clear of its landing zones, over its top, then a straight glide down to `fly` beyond
    // the top, ending just above the landing ground.
    std::vector<glm::vec2> GlideLine(int i) const;

    // Lateral extent of the lanes, zones included.
    float MinX() const;
    float MaxX() const;

    // Width of a lane's zones; lanes are at least 7 apart, so zones never overlap.
    static constexpr float kZoneWidth = 6.0f;
    // A glide ends this far above the landing ground, inside its "line" zones. It stays above the ground
    // before that: it starts above the ramp and lies over one section's straight slope.
    static constexpr float kGlideClearance = 0.5f;
    // A section starting more than kDropOver below the last one's end (deeper than a racer may sink before
    // it counts as under the track): its path comes down to the section's ground kDropStep past the edge
    // (at most half the section), clear of the edge for a racer's body, inside the section's zone.
    static constexpr float kDropOver = 4.0f;
    static constexpr float kDropStep = 3.0f;

private:
    const LevelFile& level_;
    std::vector<float> starts_;  // sections + 1 entries
    std::vector<Point> points_;
};

}  // namespace sb

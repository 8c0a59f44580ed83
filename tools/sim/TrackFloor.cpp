/*
 * Lays the level's sections end to end along z from 0, keeps the lowest surface of each, and
 * answers how low the floor is near a point. The spans are built once, and each query scans them
 * all.
 */
#include "tools/sim/TrackFloor.h"

#include <algorithm>
#include <limits>

#include "game/content/track/LevelFile.h"
#include "game/core/Terrain.h"

namespace sb::sim {

namespace {
constexpr float kReach = 6.0f;  // a racer's length and a little: the section behind or ahead may be under it
}

TrackFloor::TrackFloor(const LevelFile& level) {
    float z = 0;
    for (const LevelSection& s : level.sections) {
        float low = std::min(s.startHeight, s.endHeight);
        // Heights 5 and 2 with depth 3 give -1 for a chasm or water, and 2 for other ground.
        if (s.topography == Terrain::Chasm || Terrain::IsWater(s.topography)) low -= s.depth;
        spans_.push_back({z, z + s.length, low});
        z += s.length;
    }
}

float TrackFloor::LowestAt(float z) const {
    if (spans_.empty()) return 0;
    float low = std::numeric_limits<float>::max();
    for (const Span& s : spans_)
        if (s.z1 >= z - kReach && s.z0 <= z + kReach) low = std::min(low, s.low);
    // No span was in reach, so z lies well off one end of the track.
    if (low == std::numeric_limits<float>::max())
        low = z < spans_.front().z0 ? spans_.front().low : spans_.back().low;
    return low;
}

}  // namespace sb::sim

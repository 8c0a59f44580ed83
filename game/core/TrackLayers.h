#pragma once
// TrackLayers: the physics layers of the track's objects, and the layer mask racers pass to the
// waypoint-marker queries.
#include <cstdint>

namespace sb {

struct TrackLayers {
    static constexpr int Marker = 8;    // waypoint markers "W<i>.<name>" (small trigger boxes)
    static constexpr int Zone = 9;      // trigger zones: sections, lakes, walls, rocks, balloons, finish …
    static constexpr int Ground = 10;   // solid "line" ground, water surfaces, wall blocks
    static constexpr int Scenery = 11;  // scenery beside the track (no colliders)
    static constexpr int Debris = 12;   // rock fragments; let racers ignore this layer
    static constexpr int Emoji = 13;    // the emoji zone that travels with the player

    static constexpr uint32_t MarkerMask = 1u << Marker;
};

}  // namespace sb

#pragma once
// TrackVisual: what a renderer needs to draw a track or scenery object: a box of `size` around `center`
// (the object's local space) of a kind, and for ground the terrain id that picks its colour.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace sb {

class TrackVisual : public eng::Component {
public:
    enum class Kind {
        Ground,     // a section's ground slab; terrain = its look (0..13)
        Water,      // a lake or sea surface
        Wall,       // the block a helicopter climbs over
        Rock,       // an intact rock
        RockPiece,  // one fragment of a rock
        Balloon,
        Hurdle,  // the obstacle a "Respawn" hop jumps over
        Gate,    // the finish arch
        Tree,
        Hill,
    };

    TrackVisual() = default;
    TrackVisual(Kind k, int terrainId, const glm::vec3& boxSize, const glm::vec3& boxCenter = glm::vec3(0.0f))
        : kind(k), terrain(terrainId), size(boxSize), center(boxCenter) {}

    Kind kind = Kind::Ground;
    int terrain = -1;  // -1 for objects that are not terrain
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};
};

}  // namespace sb

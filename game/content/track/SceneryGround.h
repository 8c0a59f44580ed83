#pragma once
// SceneryGround: the height of the land beside a level's track, as bands along z, and the step that
// settles the scenery ("Nui": trees and hills, built for flat land) onto it when the race scene starts.
// Scenery that would stand in a lake or the sea is hidden. Lives on the level's "Landscape" object.
#include <optional>
#include <vector>

#include "engine/scene/Component.h"

namespace sb {

class SceneryGround : public eng::Component {
public:
    // The land from z0 to z1, its top rising linearly from y0 to y1; water (of that half width around
    // the track's centre line) takes the place of land near the track.
    struct Band {
        float z0 = 0, z1 = 0;
        float y0 = 0, y1 = 0;
        float waterHalfWidth = 0;
    };
    // The height the scenery's builder stands trees on.
    static constexpr float kSceneryGroundY = -2.0f;

    std::vector<Band> bands;  // in z order, end to end
    float centerX = 0;

    // The top of the land at (x, z); nullopt over water. Outside the bands the nearest band's end holds.
    std::optional<float> HeightAt(float x, float z) const;
    // Moves every tree and hill under `sceneryRoot` onto the land, hiding those over water.
    void Settle(eng::GameObject& sceneryRoot) const;

    // Settles the scene's "Nui" scenery.
    void Start() override;
};

}  // namespace sb

#pragma once
// Billboard: a camera-facing picture (a sprite name, a tint and a size in world units) that the renderer
// draws at its object's position while the object is shown. Plain data; the game only shows and hides it.
#include <glm/glm.hpp>
#include <string>
#include <utility>

#include "engine/scene/Component.h"

namespace sb {

class Billboard : public eng::Component {
public:
    Billboard() = default;
    Billboard(std::string sprite, glm::vec4 tint, float size)
        : sprite(std::move(sprite)), tint(tint), size(size) {}

    std::string sprite;    // picture name in the renderer's sprite set
    glm::vec4 tint{1.0f};  // RGBA multiplier
    float size = 1.0f;     // width and height in world units
};

}  // namespace sb

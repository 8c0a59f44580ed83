#pragma once
// KeepOnScreen: slides a world-space sign (a canvas with a RectTransform) sideways, by at most maxShift
// world units from where it was placed, so that it stays whole on the screen of the active camera with
// `margin` pixels to spare: a price over a plot at the map's edge is read, not cut off. Pure looks.
// Owned by the sign's object.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace sb {

class KeepOnScreen : public eng::Component {
public:
    float maxShift = 3.0f;  // world units, either way
    float margin = 10.0f;   // pixels

    void Start() override;
    void LateUpdate() override;

private:
    glm::vec3 home_{0.0f};  // the local position it was placed at
};

}  // namespace sb

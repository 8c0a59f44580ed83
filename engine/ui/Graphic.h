#pragma once
// Graphic: a drawable UI element with a colour that can catch the pointer. Base of Image and Text.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace eng {

class Graphic : public Component {
public:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  // RGBA 0..1
    // Catches the pointer over its rect (even when transparent), so widgets behind it get nothing.
    bool raycastTarget = true;

    // color.a times the opacity of the enclosing canvas groups.
    float EffectiveAlpha() const;
};

}  // namespace eng

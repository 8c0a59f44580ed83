#pragma once
// Text: a label drawn inside its rect with a font size, colour and alignment.
#include <glm/glm.hpp>
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

class Text : public Graphic {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    // Labels let the pointer through by default, so a caption never hides the button beside it.
    Text() {
        raycastTarget = false;
        color = {0.2f, 0.2f, 0.2f, 1.0f};
    }

    std::string text;
    float fontSize = 36;  // canvas units (line height)
    Alignment alignment = Alignment::MiddleCenter;
    std::string font = "DejaVuSans";
    bool bold = false;
    bool wrap = true;  // break lines at the rect's width
    // A copy of the text drawn first, moved by shadowOffset (canvas units, x right, y up), in shadowColor
    // (times the label's own opacity); none while shadowColor is clear. It always matches the text.
    glm::vec2 shadowOffset{0.0f};
    glm::vec4 shadowColor{0.0f};
};

}  // namespace eng

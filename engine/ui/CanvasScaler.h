#pragma once
// CanvasScaler: the scale factor between screen pixels and a canvas' reference units, either constant or
// following the screen size against a reference resolution.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace eng {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    // 0 follows the width, 1 the height, in between a blend (in log space, so 0.5 averages the ratios).
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // ConstantPixelSize only

    // Screen pixels per canvas unit for a screen of this size. Degenerate sizes give 1.
    float ScaleFactor(int screenWidth, int screenHeight) const;
};

}  // namespace eng

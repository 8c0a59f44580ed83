#pragma once
// ScalerUI: picks the UI scaler's width-or-height match for the screen: screens at least as wide as the
// base aspect match the height (1), narrower ones the width (0).
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class CanvasScaler;
}

namespace sb {

class ScalerUI : public eng::Component {
public:
    float baseWidth = 1280;
    float baseHeight = 720;
    eng::Handle<eng::CanvasScaler> scaler;  // the scaler on the same object
    float ratio = 0;

    // The match for a screen of w x h pixels.
    static float MatchFor(float baseWidth, float baseHeight, int w, int h);

    void Awake() override;
};

}  // namespace sb

/*
 * Scales the node once from the screen size, then watches match and rescales the direct children
 * when it changes.
 */
#include "game/ui/HelperDev/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"

namespace sb::HelperDev {

void CanvasScaler::Awake() {
    const eng::Application& app = engine().app();
    const float a = baseWidth / static_cast<float>(app.screenWidth());
    const float b = baseHeight / static_cast<float>(app.screenHeight());
    ratio = b / a;
    ratioChild = a / b;
    // On a 1280x960 screen a is 1 and b 0.75, giving ratio 0.75, ratioChild 1.333 and step 0.583.
    step = std::fabs(b / a - a / b);
    transform().setLocalScale(currentScale * ratio);
}

void CanvasScaler::Update() {
    // Returning match to 0 does not restore the children.
    if (!(match > 0) || match == oldMatch) return;
    oldMatch = match;
    const float k = std::clamp(ratio - step * match, 0.0f, 1.0f);
    for (eng::Transform* child : transform().children()) child->setLocalScale(currentScale * k);
}

}  // namespace sb::HelperDev

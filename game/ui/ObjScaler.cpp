/*
 * Sets the scale from the screen size in Awake, so a later resize has no effect.
 */
#include "game/ui/ObjScaler.h"

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"

namespace sb {

float ObjScaler::RatioFor(float baseWidth, float baseHeight, int w, int h) {
    // A 1280x960 screen gives 0.75 / 1 = 0.75.
    return (baseHeight / static_cast<float>(h)) / (baseWidth / static_cast<float>(w));
}

void ObjScaler::Awake() {
    const eng::Application& app = engine().app();
    ratio = RatioFor(baseWidth, baseHeight, app.screenWidth(), app.screenHeight());
    transform().setLocalScale(currentScale * ratio);
}

}  // namespace sb

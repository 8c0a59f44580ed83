/*
 * Reduces the comparison of screen and base aspect to a match of 0 or 1, written to the scaler
 * once in Awake.
 */
#include "game/ui/ScalerUI.h"

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"

namespace sb {

float ScalerUI::MatchFor(float baseWidth, float baseHeight, int w, int h) {
    // 1920x1080 gives exactly 1 and so matches the height; 1280x960 gives 0.75 and matches the
    // width.
    return (baseHeight / static_cast<float>(h)) / (baseWidth / static_cast<float>(w)) >= 1.0f ? 1.0f : 0.0f;
}

void ScalerUI::Awake() {
    scaler = GetComponent<eng::CanvasScaler>();
    eng::CanvasScaler* s = scaler.get();
    if (!s) return;
    const eng::Application& app = engine().app();
    ratio = MatchFor(baseWidth, baseHeight, app.screenWidth(), app.screenHeight());
    s->matchWidthOrHeight = ratio;
}

}  // namespace sb

/*
 * Registers the canvas with the UI system and converts between screen pixels and canvas units.
 * Sizes and points all divide by the same ScaleFactor, so they agree for a given screen size; the
 * overloads without arguments pass in the app's current one.
 */
#include "engine/ui/Canvas.h"

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void Canvas::Awake() { engine().ui().AddCanvas(*this); }

void Canvas::OnDestroy() { engine().ui().RemoveCanvas(*this); }

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::ScaleFactor(int screenWidth, int screenHeight) const {
    const auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    return scaler->ScaleFactor(screenWidth, screenHeight);
}

float Canvas::ScaleFactor() const {
    return ScaleFactor(engine().app().screenWidth(), engine().app().screenHeight());
}

glm::vec2 Canvas::CanvasSize(int screenWidth, int screenHeight) const {
    float s = ScaleFactor(screenWidth, screenHeight);
    return {static_cast<float>(screenWidth) / s, static_cast<float>(screenHeight) / s};
}

glm::vec2 Canvas::CanvasSize() const {
    return CanvasSize(engine().app().screenWidth(), engine().app().screenHeight());
}

glm::vec2 Canvas::ScreenToCanvas(float x, float y, int screenWidth, int screenHeight) const {
    float s = ScaleFactor(screenWidth, screenHeight);
    // Flips y before scaling: on a screen 1920 pixels high at scale 2, a y of 20 becomes (1920 -
    // 20) / 2 = 950 units.
    return {x / s, (static_cast<float>(screenHeight) - y) / s};
}

}  // namespace eng

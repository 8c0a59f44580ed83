/*
 * Each late update puts the sign back home, projects its left and right edges to pixels, and turns
 * any overlap with the margin into a world shift along the sign's own right axis.
 */
#include "game/content/art/KeepOnScreen.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace sb {

void KeepOnScreen::Start() {
    home_ = transform().localPosition();
    if (!engine().app().animatesLooks()) setEnabled(false);
}

void KeepOnScreen::LateUpdate() {
    const eng::RenderRegistry* registry = eng::RenderRegistry::Find(engine());
    const eng::Camera* camera = registry ? registry->ActiveCamera() : nullptr;
    const eng::RectTransform* rect = gameObject().GetComponent<eng::RectTransform>();
    if (!camera || !rect) return;
    eng::Transform& t = transform();
    // Measuring from home keeps earlier shifts from adding up and lets the sign return when there
    // is room.
    t.setLocalPosition(home_);
    const int w = engine().app().screenWidth(), h = engine().app().screenHeight();
    const glm::vec3 half = t.right() * (rect->sizeDelta.x * 0.5f * t.lossyScale().x);
    const glm::vec3 left = camera->WorldToScreenPoint(t.position() - half, w, h);
    const glm::vec3 right = camera->WorldToScreenPoint(t.position() + half, w, h);
    if (left.z <= 0 || right.z <= 0 || right.x <= left.x) return;  // behind the camera, or edge-on
    float push = 0;                                                // pixels to the right
    if (left.x < margin) push = margin - left.x;
    // Tested last, so the right edge wins when both overlap. With w 1080, margin 10 and right.x
    // 1100, push is -30; at 0.02 units per pixel the shift is -0.6.
    if (right.x > static_cast<float>(w) - margin) push = static_cast<float>(w) - margin - right.x;
    if (push == 0) return;
    const float worldPerPixel = glm::length(half) * 2.0f / (right.x - left.x);
    const float shift = std::clamp(push * worldPerPixel, -maxShift, maxShift);
    t.setPosition(t.position() + glm::normalize(half) * shift);
}

}  // namespace sb

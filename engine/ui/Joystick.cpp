/*
 * Turns a pointer drag into a direction of length 0 to 1 and moves the knob to match. Pressing
 * fixes the centre and both radii for the whole drag; releasing or disabling resets the input and
 * knob.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiLayout.h"

namespace eng {

void Joystick::OnPointerDown(glm::vec2 p) {
    auto node = UiLayout::Of(gameObject(), engine().app().screenWidth(), engine().app().screenHeight());
    UiRect r = UiLayout::Bounds(node);
    radius_ = std::min(r.width, r.height) * 0.5f;
    localRadius_ = std::min(std::abs(node.local.width), std::abs(node.local.height)) * 0.5f;
    centre_ = floating ? p : r.center();
    held_ = true;
    OnDrag(p);
}

void Joystick::OnDrag(glm::vec2 p) {
    if (!held_) return;
    glm::vec2 v(0.0f);
    float reach = radius_ * handleRange;
    if (reach > 0) v = (p - centre_) / reach;
    float len = glm::length(v);
    // With a reach of 50, a pointer 30 units right of the centre reads 0.6, and one 80 units right
    // is cut to 1 with its direction kept.
    if (len > 1) v /= len;
    if (len < deadZone) v = glm::vec2(0.0f);
    input_ = v;
    if (auto* knob = handle.get()) knob->setAnchoredPosition(v * localRadius_ * handleRange);
}

void Joystick::OnPointerUp(glm::vec2) { Release(); }

void Joystick::OnDisable() {
    Selectable::OnDisable();
    Release();
}

void Joystick::Release() {
    held_ = false;
    input_ = glm::vec2(0.0f);
    if (auto* knob = handle.get()) knob->setAnchoredPosition({0, 0});
}

}  // namespace eng

#pragma once
// Joystick: an on-screen stick. A drag that starts inside its rect gives two axes in -1..1 (up and right
// positive); releasing returns both to 0.
#include <glm/glm.hpp>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Joystick : public Selectable {
public:
    // Inputs shorter than this fraction of the stick's reach read as 0.
    float deadZone = 0.05f;
    // How far the knob travels, in stick radii (half the smaller side of the rect).
    float handleRange = 1;
    // When true the stick's centre jumps to where the drag starts; otherwise it is the rect's centre.
    bool floating = false;
    // The knob, a child of the stick: its anchored position follows the input.
    Handle<RectTransform> handle;

    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    glm::vec2 Direction() const { return input_; }
    bool isHeld() const { return held_; }
    // The centre the current drag is measured from, in canvas units.
    glm::vec2 centre() const { return centre_; }

    void OnPointerDown(glm::vec2 canvasPoint) override;
    void OnDrag(glm::vec2 canvasPoint) override;
    void OnPointerUp(glm::vec2 canvasPoint) override;
    void OnDisable() override;

private:
    void Release();

    glm::vec2 input_{0.0f};
    glm::vec2 centre_{0.0f};
    float radius_ = 0;       // canvas units
    float localRadius_ = 0;  // the stick's own units, for the knob
    bool held_ = false;
};

}  // namespace eng

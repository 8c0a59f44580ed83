#pragma once
// Selectable: base of the widgets that take pointer input (Button, Slider, Scrollbar, Joystick). UiSystem
// sends it the pointer in canvas units of its root canvas.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace eng {

class Graphic;

class Selectable : public Component {
public:
    // Tints the renderer multiplies into the target graphic's colour, by state.
    struct ColorBlock {
        glm::vec4 normal{1.0f, 1.0f, 1.0f, 1.0f};
        glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
        glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool interactable = true;
    ColorBlock colors;
    Handle<Graphic> targetGraphic;  // unset: the Graphic on the same object

    // Its own flag, shown and enabled, and every enclosing canvas group interactable.
    bool IsInteractable() const;
    // The pointer went down on it and is held over it.
    bool isPressed() const { return pressed_; }
    glm::vec4 CurrentTint() const;
    Graphic* TargetGraphic() const;

    // Pointer hooks, called by UiSystem with canvas-unit points. Down only reaches an interactable widget;
    // drags and the release go to the widget the pointer went down on; a click follows a release over it.
    virtual void OnPointerDown(glm::vec2 canvasPoint) { (void)canvasPoint; }
    virtual void OnDrag(glm::vec2 canvasPoint) { (void)canvasPoint; }
    virtual void OnPointerUp(glm::vec2 canvasPoint) { (void)canvasPoint; }
    virtual void OnPointerClick() {}

    void OnDisable() override { pressed_ = false; }

protected:
    // Its rect in canvas units, for the app's current screen.
    UiRect CanvasRect() const;

private:
    friend class UiSystem;
    bool pressed_ = false;
};

}  // namespace eng

#pragma once
// Scrollbar: a position 0..1 and a handle size 0..1 along its rect; dragging centres the handle on the
// pointer. Its handle anchors follow value and size.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Scrollbar : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    Handle<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to 0..1 (snapped to steps when numberOfSteps > 1); listeners hear a changed value.
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    void setSize(float s);  // clamped to 0..1
    int numberOfSteps() const { return steps_; }
    void setNumberOfSteps(int steps);

    void OnEnable() override { UpdateVisuals(); }
    void OnPointerDown(glm::vec2 canvasPoint) override { DragTo(canvasPoint); }
    void OnDrag(glm::vec2 canvasPoint) override { DragTo(canvasPoint); }

private:
    void Set(float v, bool notify);
    void DragTo(glm::vec2 canvasPoint);
    void UpdateVisuals();

    float value_ = 0;
    float size_ = 0.2f;
    int steps_ = 0;
};

}  // namespace eng

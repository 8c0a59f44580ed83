#pragma once
// Slider: a value between a minimum and a maximum, shown by a fill rect and a handle and set by dragging
// along its rect. Its fill and handle anchors follow the value.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    Handle<RectTransform> fillRect;    // anchored from the start edge to the value
    Handle<RectTransform> handleRect;  // anchored at the value
    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setMinValue(float v);  // the value is clamped again (and listeners told if it moves)
    void setMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool whole);

    float value() const { return value_; }
    // Clamps (and rounds for whole numbers); listeners hear a changed value.
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 between min and max.
    float normalizedValue() const;
    void setNormalizedValue(float n);

    void OnEnable() override { UpdateVisuals(); }
    void OnPointerDown(glm::vec2 canvasPoint) override { DragTo(canvasPoint); }
    void OnDrag(glm::vec2 canvasPoint) override { DragTo(canvasPoint); }

private:
    void Set(float v, bool notify);
    void DragTo(glm::vec2 canvasPoint);
    void UpdateVisuals();

    float min_ = 0;
    float max_ = 1;
    bool whole_ = false;
    float value_ = 0;
};

}  // namespace eng

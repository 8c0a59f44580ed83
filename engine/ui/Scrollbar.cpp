/*
 * Keeps a position and a handle size in 0..1 and mirrors them in the handle's anchors. Dragging,
 * setting the value and changing the steps all end in Set, which snaps, stores, redraws and then
 * notifies, so listeners already see the new state.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Scrollbar::setValue(float v) { Set(v, true); }

void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::setSize(float s) {
    size_ = std::isnan(s) ? 0 : std::clamp(s, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::setNumberOfSteps(int steps) {
    steps_ = std::max(steps, 0);
    Set(value_, true);
}

void Scrollbar::Set(float v, bool notify) {
    v = std::isnan(v) ? 0 : std::clamp(v, 0.0f, 1.0f);
    // Five steps give the stops 0, 0.25, 0.5, 0.75 and 1, so 0.6 snaps to 0.5. One step would
    // divide by zero, hence the test.
    if (steps_ > 1) v = std::round(v * (steps_ - 1)) / (steps_ - 1);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Scrollbar::DragTo(glm::vec2 p) {
    if (!IsInteractable()) return;
    UiRect r = CanvasRect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    float len = vertical ? r.height : r.width;
    float travel = len * (1 - size_);
    if (travel <= 0) return;
    float along = vertical ? p.y - r.y : p.x - r.x;
    // For a length of 200 and size 0.2, travel is 160; a pointer at 100 gives (100 - 20) / 160 =
    // 0.5.
    float t = (along - len * size_ * 0.5f) / travel;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    setValue(t);
}

void Scrollbar::UpdateVisuals() {
    auto* handle = handleRect.get();
    if (!handle) return;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = direction == Direction::BottomToTop || direction == Direction::TopToBottom ? 1 : 0;
    float start = (reversed ? 1 - value_ : value_) * (1 - size_);
    handle->anchorMin[axis] = start;
    handle->anchorMax[axis] = start + size_;
}

}  // namespace eng

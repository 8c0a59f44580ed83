/*
 * Holds a value between two limits and shows it through the anchors of a fill and a handle.
 * Setters and drags all pass through Set, which limits, stores, redraws and then notifies, so a
 * listener reads the new value. A drag is first turned into a 0..1 fraction of the rect.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Slider::setMinValue(float v) {
    min_ = v;
    Set(value_, true);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}

void Slider::setWholeNumbers(bool whole) {
    whole_ = whole;
    Set(value_, true);
}

void Slider::setValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    // Also works when min exceeds max: from 10 down to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float n) { setValue(min_ + (max_ - min_) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::Set(float v, bool notify) {
    // Clamping would let NaN through, and NaN compares unequal to itself, so every call would
    // count as a change.
    if (std::isnan(v)) v = min_;
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::DragTo(glm::vec2 p) {
    if (!IsInteractable()) return;
    UiRect r = CanvasRect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    float len = vertical ? r.height : r.width;
    if (len <= 0) return;
    float t = vertical ? (p.y - r.y) / len : (p.x - r.x) / len;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    setNormalizedValue(t);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = direction == Direction::BottomToTop || direction == Direction::TopToBottom ? 1 : 0;
    if (auto* fill = fillRect.get()) {
        // At n = 0.25 a reversed slider fills from 0.75 to 1, with the handle at 0.75.
        fill->anchorMin[axis] = reversed ? 1 - n : 0;
        fill->anchorMax[axis] = reversed ? 1 : n;
    }
    if (auto* handle = handleRect.get())
        handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1 - n : n;
}

}  // namespace eng

/*
 * Keeps the stored fill within 0..1.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Image::setFillAmount(float amount) {
    // NaN would pass through clamp unchanged, so it becomes 0.
    fillAmount_ = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace eng

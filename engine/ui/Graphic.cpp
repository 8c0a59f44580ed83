/*
 * Combines a graphic's own clamped alpha with the opacity of its groups.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"

namespace eng {

float Graphic::EffectiveAlpha() const {
    return std::clamp(color.a, 0.0f, 1.0f) * CanvasGroup::EffectiveAlpha(gameObject());
}

}  // namespace eng

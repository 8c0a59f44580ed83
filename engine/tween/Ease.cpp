/*
 * Maps linear progress to eased progress with one polynomial per curve, after clamping both ends.
 */
#include "engine/tween/Ease.h"

namespace eng {

float Evaluate(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            // u falls from 1 to 0 over the second half: t = 0.75 gives u = 0.5 and a result of
            // 0.9375.
            float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * u / 2.0f;
        }
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
    }
    return t;
}

}  // namespace eng

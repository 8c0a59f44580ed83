#pragma once
// Ease: the standard easing curves of tweens and their evaluation. Plain values, nothing owned.
namespace eng {

// OutQuad is the default of every tween that sets no ease of its own.
enum class Ease { Linear, InCubic, InOutCubic, InQuad, OutQuad };

// Eased progress for linear progress t; t is clamped to [0, 1] and the ends map exactly to 0 and 1.
float Evaluate(Ease ease, float t);

}  // namespace eng

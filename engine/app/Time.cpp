#include "engine/app/Time.h"

namespace eng {

void Time::BeginFrame(float unscaledDelta) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    unscaledDeltaTime_ = unscaledDelta;
    deltaTime_ = frameDelta_ = unscaledDelta * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDelta;
    accumulator_ += deltaTime_;
    ++frameCount_;
}

int Time::TakeFixedSteps() {
    // A small epsilon keeps steps from slipping a frame through rounding (0.02 * 3 vs 0.06).
    constexpr double kEps = 1e-7;
    int steps = 0;
    while (accumulator_ + kEps >= kFixedDeltaTime && steps < 10) {
        accumulator_ -= kFixedDeltaTime;
        ++steps;
    }
    if (steps == 10 && accumulator_ > kFixedDeltaTime) accumulator_ = 0;  // spiral-of-death guard
    return steps;
}

}  // namespace eng

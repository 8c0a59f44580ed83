#pragma once
// Time: the engine's clock for one frame (scaled and unscaled delta, time scale, frame count, fixed step).
#include <cstdint>

namespace eng {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    // Inside a fixed step this reads the fixed step, as physics code expects.
    float deltaTime() const { return inFixed_ ? kFixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Scaled seconds since the engine started; advances by deltaTime each frame.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    uint64_t frameCount() const { return frameCount_; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    // True while FixedUpdate and the physics step run; deltaTime then reads the fixed step.
    bool inFixedStep() const { return inFixed_; }

    // Called by the engine at the start of a frame with the real (or scripted) elapsed seconds.
    void BeginFrame(float unscaledDelta);
    // Fixed steps owed for this frame; consumes them from the accumulator.
    int TakeFixedSteps();
    void setInFixedStep(bool inFixed) { inFixed_ = inFixed; }

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float frameDelta_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double accumulator_ = 0;
    float timeScale_ = 1;
    uint64_t frameCount_ = 0;
    bool inFixed_ = false;
};

}  // namespace eng

/*
 * Advances one animation through its delay, its start and its progress, driven either by a
 * duration or by a self-moving drive. Step moves it along; a timed run that ends and a Kill that
 * completes both go through Finish. Callbacks can kill the tween while it runs, so dead_ is read
 * again after they return.
 */
#include "engine/tween/internal/Tween.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace eng {

namespace {
// Frame deltas are floats; this keeps a tween from slipping one frame past its end through rounding.
constexpr double kEndEpsilon = 1e-6;
}  // namespace

Tween::Tween(float duration, Begin begin, Apply apply)
    : begin_(std::move(begin)), apply_(std::move(apply)), duration_(duration) {}

Tween::Tween(Drive drive) : drive_(std::move(drive)) {}

bool Tween::TargetGone() const {
    if (!hasTarget_) return false;
    GameObject* t = target_.get();
    return !t || t->IsDestroyPending();
}

bool Tween::HasTarget(const GameObject& object) const { return hasTarget_ && target_.get() == &object; }

bool Tween::Step(float dt) {
    if (dead_) return false;
    if (TargetGone()) {
        dead_ = true;  // dies silently with its target
        return false;
    }
    if (paused_) return true;
    double d = dt > 0 ? dt : 0;
    // Time left over from the delay goes into progress: with a delay of 0.5 and two steps of 0.3,
    // the second step starts the tween with 0.1 already elapsed.
    if (waited_ < delay_) {
        waited_ += d;
        if (waited_ < delay_ - kEndEpsilon) return true;
        d = waited_ > delay_ ? waited_ - delay_ : 0;
        waited_ = delay_;
    }
    if (!begun_) {
        begun_ = true;
        if (begin_) begin_();
        if (dead_) return false;
    }
    if (drive_) {
        bool more = drive_(static_cast<float>(d));
        if (dead_) return false;  // the drive killed or replaced its own tween
        if (!more) dead_ = true;
        RunUpdate();
        if (!more) RunComplete();
        return more && !dead_;
    }
    elapsed_ += d;
    // Negative loops_ skips this test, so an endless tween only stops by a kill or a lost target.
    if (loops_ >= 0 && elapsed_ >= static_cast<double>(duration_) * loops_ - kEndEpsilon) {
        Finish();
        return false;
    }
    ApplyAt(elapsed_);
    RunUpdate();
    return !dead_;
}

void Tween::ApplyAt(double elapsed) {
    if (!apply_) return;
    float p = 1.0f;
    if (duration_ > 0) {
        double loop = std::floor(elapsed / duration_);
        // With duration 2 and elapsed 2.5, loop is 1 and p is 0.25; yoyo mirrors odd loops, giving
        // 0.75.
        p = static_cast<float>((elapsed - loop * duration_) / duration_);
        if (loopType_ == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0) p = 1.0f - p;
    }
    apply_(Evaluate(ease_, p), p);
}

void Tween::Finish() {
    // Set before any action runs, so a Kill from inside one returns at once.
    dead_ = true;
    if (!drive_) {
        // An even number of yoyo loops ends back on the start value.
        bool atStart = loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0;
        float p = atStart ? 0.0f : 1.0f;
        if (apply_) apply_(p, p);
        RunUpdate();
    }
    RunComplete();
}

void Tween::Kill(bool complete) {
    if (dead_) return;
    if (!complete || TargetGone()) {
        dead_ = true;
        return;
    }
    // Start values must be taken before Finish can write an end value.
    if (!begun_ && !drive_) {
        begun_ = true;
        if (begin_) begin_();
        if (dead_) return;
    }
    Finish();
}

void Tween::RunUpdate() {
    if (!onUpdate_) return;
    auto action = onUpdate_;  // the action may replace itself through a handle
    action();
}

void Tween::RunComplete() {
    if (!onComplete_) return;
    // Moved out first, so the action runs at most once and may set a new one.
    auto action = std::move(onComplete_);
    onComplete_ = nullptr;
    action();
}

}  // namespace eng

#pragma once
// Tween: one animation run by the TweenManager (timing, ease, loops, target, actions). Owned by the
// TweenManager; everything outside the tween module reaches it through a weak TweenHandle.
#include <functional>

#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace eng {

class GameObject;

class Tween {
public:
    // Takes the start values; runs once, when the tween first runs (after its delay), not at creation.
    using Begin = std::function<void()>;
    // Writes the value for the eased progress (0 start, 1 end); `linear` is the same progress uneased.
    using Apply = std::function<void(float eased, float linear)>;
    // Moves by itself for one scaled delta; returns false once the movement is over.
    using Drive = std::function<bool(float dt)>;

    // A tween over `duration` seconds (0 or less: it ends at its first run).
    Tween(float duration, Begin begin, Apply apply);
    // A tween with no duration of its own (path following), over when `drive` says so.
    explicit Tween(Drive drive);
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Not killed, not completed, and its target (if it has one) is still there.
    bool IsActive() const { return !dead_ && !TargetGone(); }
    bool IsPlaying() const { return IsActive() && !paused_; }
    bool HasTarget(const GameObject& object) const;

    // Advances by `dt` seconds of scaled time; returns false once the tween is over and can be dropped.
    bool Step(float dt);
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    // Stops the tween for good. With `complete` it first jumps to its end value and runs its update and
    // completion actions; otherwise nothing more is called. A tween of a destroyed target calls nothing.
    void Kill(bool complete);

private:
    friend class TweenHandle;

    bool TargetGone() const;
    void ApplyAt(double elapsed);
    void Finish();
    void RunUpdate();
    void RunComplete();

    Begin begin_;
    Apply apply_;
    Drive drive_;
    Handle<GameObject> target_;
    bool hasTarget_ = false;
    float duration_ = 0;
    float delay_ = 0;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;  // -1: endless
    LoopType loopType_ = LoopType::Restart;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;

    double waited_ = 0;   // seconds of delay already spent
    double elapsed_ = 0;  // seconds of progress since the first run
    bool begun_ = false;
    bool paused_ = false;
    bool dead_ = false;
};

}  // namespace eng

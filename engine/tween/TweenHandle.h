#pragma once
// TweenHandle: a weak reference to a tween, for setting it up and for pause, play and kill. Owns nothing:
// once the tween has completed or been killed the handle is inert (every call is a no-op).
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace eng {

class GameObject;
class Tween;

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(const std::shared_ptr<Tween>& tween) : tween_(tween), raw_(tween.get()) {}

    // Setup. Each returns the handle so that calls chain: Tweens::Move(t, p, 1).SetEase(Ease::Linear).
    TweenHandle SetEase(Ease ease) const;
    // Seconds of scaled time before the tween first runs (and takes its start value).
    TweenHandle SetDelay(float seconds) const;
    // count -1 loops without end; 0 counts as 1.
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
    // Tweens of a target are paused and killed with it (TweenManager::PauseTarget ...) and die silently
    // when it is destroyed. Builders on a Transform set its object as the target.
    TweenHandle SetTarget(GameObject& target) const;
    // Runs after every advance that changed the value, the last one included.
    TweenHandle OnUpdate(std::function<void()> action) const;
    // Runs once when the tween ends by itself or is killed with complete = true.
    TweenHandle OnComplete(std::function<void()> action) const;

    void Pause() const;
    void Play() const;
    void Kill(bool complete = false) const;
    bool IsActive() const;
    bool IsPlaying() const;

private:
    std::shared_ptr<Tween> Live() const;
    // The tween while it exists, without locking it (handles live on the engine's thread only): the
    // questions asked every frame need no share of it.
    const Tween* Peek() const { return tween_.expired() ? nullptr : raw_; }

    std::weak_ptr<Tween> tween_;
    const Tween* raw_ = nullptr;
};

}  // namespace eng

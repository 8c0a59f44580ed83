#pragma once
// TweenManager: runs every tween of the app on scaled time, in the tween phase of the frame. Owned by
// Engine; it owns the tweens and hands out weak TweenHandles. Builders live in Tweens.
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace eng {

class GameObject;

class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A new tween over `duration` seconds; it first runs at the next Advance.
    TweenHandle Create(float duration, Tween::Begin begin, Tween::Apply apply);
    // A new self-driven tween (see Tween::Drive); it first runs at the next Advance.
    TweenHandle CreateDriven(Tween::Drive drive);

    // Advances every tween that existed when the call began, in creation order. Tweens created by the
    // actions start at the next Advance; actions may kill any tween, their own included.
    void Advance(float scaledDelta);

    // Operations on every tween whose target is `target` (not its children). Each returns how many
    // tweens it touched.
    int PauseTarget(const GameObject& target);
    int PlayTarget(const GameObject& target);
    int KillTarget(const GameObject& target, bool complete = false);
    void KillAll(bool complete = false);

    // Tweens not yet completed or killed, paused ones included.
    int ActiveCount() const;
    // True when `target` has an active tween (a playing one, with playingOnly).
    bool IsTweening(const GameObject& target, bool playingOnly = false) const;

private:
    TweenHandle Add(std::shared_ptr<Tween> tween);
    std::vector<std::shared_ptr<Tween>> TweensOf(const GameObject& target) const;

    std::vector<std::shared_ptr<Tween>> tweens_;  // creation order
    bool advancing_ = false;
};

}  // namespace eng

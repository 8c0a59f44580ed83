#pragma once
// TweenManager: runs every tween of the app on scaled time, in the tween phase of the frame. Owned by
// Engine; it owns the tweens and hands out weak TweenHandles. Builders live in Tweens.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenHandle.h"

namespace eng {

class GameObject;
class Tween;

class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A new tween over `duration` seconds (0 or less: it ends at its first run); it first runs at the next
    // Advance. `begin` takes the start values when the tween first runs (after its delay); `apply` writes
    // the value for the eased progress (0 start, 1 end), `linear` being the same progress uneased.
    TweenHandle Create(float duration, std::function<void()> begin,
                       std::function<void(float eased, float linear)> apply);
    // A new self-driven tween with no duration of its own (path following): `drive` moves it by one scaled
    // delta and returns false once the movement is over. It first runs at the next Advance.
    TweenHandle CreateDriven(std::function<bool(float dt)> drive);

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

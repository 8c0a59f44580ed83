/*
 * Forwards setup and control calls to a tween that the handle holds only weakly. Calls that change
 * the tween first take a temporary share through Live and do nothing when it yields null; the two
 * queries go through Peek, which takes no share.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/internal/Tween.h"

namespace eng {

// Null also for a tween that still exists but has ended, as happens during an advance before the
// manager erases it.
std::shared_ptr<Tween> TweenHandle::Live() const {
    auto t = tween_.lock();
    return t && t->IsActive() ? t : nullptr;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (auto t = Live()) t->ease_ = ease;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (auto t = Live()) t->delay_ = seconds > 0 ? seconds : 0;
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
    if (auto t = Live()) {
        t->loops_ = count < 0 ? -1 : (count == 0 ? 1 : count);
        t->loopType_ = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetTarget(GameObject& target) const {
    if (auto t = Live()) {
        t->target_ = Handle<GameObject>(&target);
        t->hasTarget_ = true;
    }
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> action) const {
    if (auto t = Live()) t->onUpdate_ = std::move(action);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> action) const {
    if (auto t = Live()) t->onComplete_ = std::move(action);
    return *this;
}

void TweenHandle::Pause() const {
    if (auto t = Live()) t->Pause();
}

void TweenHandle::Play() const {
    if (auto t = Live()) t->Play();
}

void TweenHandle::Kill(bool complete) const {
    // The share in t keeps the tween alive until Kill returns, even if a completion action makes
    // the manager erase it.
    if (auto t = Live()) t->Kill(complete);
}

bool TweenHandle::IsActive() const {
    const Tween* t = Peek();
    return t && t->IsActive();
}

bool TweenHandle::IsPlaying() const {
    const Tween* t = Peek();
    return t && t->IsPlaying();
}

}  // namespace eng

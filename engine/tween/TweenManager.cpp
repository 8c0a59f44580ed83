#include "engine/tween/TweenManager.h"

#include <cassert>

#include "engine/tween/internal/Tween.h"

namespace eng {

TweenHandle TweenManager::Add(std::shared_ptr<Tween> tween) {
    tweens_.push_back(tween);
    return TweenHandle(tween);
}

TweenHandle TweenManager::Create(float duration, std::function<void()> begin,
                                 std::function<void(float eased, float linear)> apply) {
    return Add(std::make_shared<Tween>(duration, std::move(begin), std::move(apply)));
}

TweenHandle TweenManager::CreateDriven(std::function<bool(float dt)> drive) {
    return Add(std::make_shared<Tween>(std::move(drive)));
}

void TweenManager::Advance(float scaledDelta) {
    assert(!advancing_ && "TweenManager::Advance is not re-entrant");
    advancing_ = true;
    // Index loop over the count at entry: actions may append tweens (they wait for the next Advance)
    // and the vector may reallocate, but no tween leaves it before the loop ends (nothing erases while
    // advancing), so each one lives through its actions without a share taken per step.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) tweens_[i]->Step(scaledDelta);
    advancing_ = false;
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->IsActive(); });
}

std::vector<std::shared_ptr<Tween>> TweenManager::TweensOf(const GameObject& target) const {
    std::vector<std::shared_ptr<Tween>> out;
    for (auto& t : tweens_)
        if (t->IsActive() && t->HasTarget(target)) out.push_back(t);
    return out;
}

int TweenManager::PauseTarget(const GameObject& target) {
    auto list = TweensOf(target);
    for (auto& t : list) t->Pause();
    return static_cast<int>(list.size());
}

int TweenManager::PlayTarget(const GameObject& target) {
    auto list = TweensOf(target);
    for (auto& t : list) t->Play();
    return static_cast<int>(list.size());
}

int TweenManager::KillTarget(const GameObject& target, bool complete) {
    // A snapshot: completion actions may start new tweens on the same target, which live on.
    auto list = TweensOf(target);
    int n = 0;
    for (auto& t : list) {
        if (!t->IsActive()) continue;  // an earlier completion killed it
        t->Kill(complete);
        ++n;
    }
    return n;
}

void TweenManager::KillAll(bool complete) {
    std::vector<std::shared_ptr<Tween>> list;
    for (auto& t : tweens_)
        if (t->IsActive()) list.push_back(t);
    for (auto& t : list) t->Kill(complete);
    if (!advancing_) std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->IsActive(); });
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (auto& t : tweens_)
        if (t->IsActive()) ++n;
    return n;
}

bool TweenManager::IsTweening(const GameObject& target, bool playingOnly) const {
    for (auto& t : tweens_)
        if (t->HasTarget(target) && (playingOnly ? t->IsPlaying() : t->IsActive())) return true;
    return false;
}

}  // namespace eng

/*
 * Plays one clip of a shared controller at a time and sends that clip's events as time passes.
 * Parameter changes go through Reselect, which asks the controller for a matching state, while
 * Play picks a state by name; both end in Enter, which rewinds the clip. Each Update feeds the
 * scaled frame delta to Advance, which moves the time, sends due events and wraps or finishes the
 * clip. The parameter map outlives a controller swap, so values set earlier take part in the new
 * controller's first selection.
 */
#include "engine/anim/Animator.h"

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {
// Event times and clip ends within this of the clip time count as reached: float sums of frame deltas
// land a hair short of round times.
constexpr float kTimeEpsilon = 1e-5f;
// A huge step on a tiny looping clip must not spin for ever.
constexpr int kMaxPassesPerAdvance = 1000;
}  // namespace

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    state_ = -1;
    if (!controller_) return;
    for (const auto& [name, value] : controller_->parameterDefaults()) params_.try_emplace(name, value);
    int s = controller_->Select(params_);
    Enter(s >= 0 ? s : controller_->defaultState());
}

void Animator::SetInteger(const std::string& name, int value) {
    params_[name] = value;
    Reselect();
}

int Animator::GetInteger(const std::string& name) const {
    auto it = params_.find(name);
    return it == params_.end() ? 0 : it->second;
}

void Animator::SetBool(const std::string& name, bool value) { SetInteger(name, value ? 1 : 0); }

bool Animator::GetBool(const std::string& name) const { return GetInteger(name) != 0; }

const AnimatorController::State* Animator::currentState() const {
    if (!controller_ || state_ < 0 || state_ >= static_cast<int>(controller_->states().size()))
        return nullptr;
    return &controller_->states()[state_];
}

const AnimationClip* Animator::currentClip() const {
    const auto* s = currentState();
    return s ? &s->clip : nullptr;
}

bool Animator::IsPlaying(const std::string& name) const {
    const auto* s = currentState();
    return s && (s->name == name || s->clip.name == name);
}

float Animator::normalizedTime() const {
    const auto* c = currentClip();
    if (!c) return 0;
    if (finished_ || c->duration <= 0) return 1;
    return time_ / c->duration;
}

ClipPose::Sample Animator::CurrentPose() const {
    const auto* c = currentClip();
    return c ? c->pose.At(time_) : ClipPose::Sample{};
}

void Animator::Play(const std::string& stateName) {
    int s = controller_ ? controller_->FindState(stateName) : -1;
    if (s < 0) {
        Log::Error("animator on " + gameObject().name() + ": no state \"" + stateName + "\"");
        return;
    }
    Enter(s);
}

// The comparison with the current state keeps repeated sets of the same value from rewinding the
// clip on each call.
void Animator::Reselect() {
    if (!controller_) return;
    int s = controller_->Select(params_);
    if (s >= 0 && s != state_) Enter(s);
}

// A controller without states still reports default index 0; the range check turns that into -1,
// which Advance and currentState treat as nothing to play.
void Animator::Enter(int state) {
    ++entries_;
    state_ = controller_ && state < static_cast<int>(controller_->states().size()) ? state : -1;
    time_ = 0;
    loops_ = 0;
    nextEvent_ = 0;
    finished_ = false;
}

void Animator::Advance(float clipSeconds) {
    // The negated comparison rejects NaN as well as negative steps.
    if (state_ < 0 || finished_ || !(clipSeconds >= 0)) return;
    {
        // Most frames neither reach an event nor the clip's end: only the time moves on.
        const AnimationClip& clip = controller_->states()[state_].clip;
        const float target = time_ + clipSeconds;
        if (target < clip.duration - kTimeEpsilon &&
            (nextEvent_ >= clip.events.size() || clip.events[nextEvent_].time > target + kTimeEpsilon)) {
            time_ = target;
            return;
        }
    }
    // Event handlers may switch the state, swap the controller or destroy this animator.
    auto controller = controller_;
    const AnimationClip& clip = controller->states()[state_].clip;
    // A handler that replays the same state leaves state_ unchanged, so the pass is identified by
    // the entry count instead.
    const uint64_t entry = entries_;
    Handle<Animator> self(this);
    const float d = clip.duration;
    const bool loops = clip.loop && d > kTimeEpsilon;

    float target = time_ + clipSeconds;
    // Each turn plays up to the clip's end or the target. With a looping 1 s clip at 0.9 and a
    // step of 0.3, the target is 1.2: events up to 1 fire, then a second pass runs to 0.2.
    for (int pass = 0; pass < kMaxPassesPerAdvance; ++pass) {
        const bool atEnd = target >= d - kTimeEpsilon;
        time_ = atEnd ? d : target;
        while (nextEvent_ < clip.events.size() && clip.events[nextEvent_].time <= time_ + kTimeEpsilon) {
            const std::string function = clip.events[nextEvent_].function;
            // Moved on before the send, because a handler may reach Enter, which resets this index
            // for the new state.
            ++nextEvent_;
            gameObject().SendMessage(function);
            if (!self || entries_ != entry) return;
        }
        if (!atEnd) return;
        if (!loops) {
            finished_ = true;
            return;
        }
        // The end counts as reached slightly early, so the remainder can be just below zero and is
        // held at 0.
        target = target - d > 0 ? target - d : 0;
        time_ = 0;
        ++loops_;
        nextEvent_ = 0;
    }
}

void Animator::Update() { Advance(engine().time().deltaTime() * speed_); }

void Animator::OnDisable() {
    if (!keepStateOnDisable) ResetToDefaults();
}

// Enters even when the selected state is already current, so the clip rewinds.
void Animator::ResetToDefaults() {
    params_.clear();
    if (!controller_) return;
    for (const auto& [name, value] : controller_->parameterDefaults()) params_[name] = value;
    int s = controller_->Select(params_);
    Enter(s >= 0 ? s : controller_->defaultState());
}

}  // namespace eng

/*
 * Keeps an ordered list of states and answers which one fits a set of parameter values. Both
 * AddState overloads end in the one taking a State, which corrects the clip's times and sorts its
 * events before storing it. Animator relies on that order, as it walks the events with a single
 * advancing index. States are only appended, so an index once returned keeps its meaning.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/app/Log.h"

namespace eng {

int AnimatorController::AddState(const std::string& parameter, int value, AnimationClip clip) {
    State s;
    // The name is copied before the clip is moved from below.
    s.name = clip.name;
    s.conditions.push_back({parameter, value});
    s.clip = std::move(clip);
    return AddState(std::move(s));
}

int AnimatorController::AddState(State state) {
    AnimationClip& c = state.clip;
    // Written so that NaN is caught too. The duration is settled first because it is the upper
    // bound for the event times.
    if (!(c.duration >= 0)) {
        Log::Error("animator controller " + name_ + ": clip \"" + c.name + "\" has duration " +
                   std::to_string(c.duration) + "; using 0");
        c.duration = 0;
    }
    for (auto& e : c.events) {
        if (!(e.time >= 0 && e.time <= c.duration)) {
            Log::Error("animator controller " + name_ + ": event \"" + e.function + "\" of clip \"" + c.name +
                       "\" at " + std::to_string(e.time) + " s lies outside the clip; clamped");
            // In a 2 s clip, an event at 2.5 moves to 2 and fires at the end; a negative or NaN
            // time becomes 0.
            e.time = std::clamp(e.time >= 0 ? e.time : 0.0f, 0.0f, c.duration);
        }
    }
    // Events fire in time order within a pass.
    std::stable_sort(
        c.events.begin(), c.events.end(),
        [](const AnimationClip::Event& a, const AnimationClip::Event& b) { return a.time < b.time; });
    states_.push_back(std::move(state));
    return static_cast<int>(states_.size()) - 1;
}

int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// The index is checked against the states added so far, so the state must be added first.
void AnimatorController::setDefaultState(int index) {
    if (index < 0 || index >= static_cast<int>(states_.size())) {
        Log::Error("animator controller " + name_ + ": no state " + std::to_string(index) +
                   " to make default");
        return;
    }
    defaultState_ = index;
}

int AnimatorController::Select(const std::map<std::string, int>& params) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        bool all = true;
        for (const auto& cond : states_[i].conditions) {
            auto it = params.find(cond.parameter);
            // A condition on value 0 therefore holds for a parameter that was never set.
            int v = it == params.end() ? 0 : it->second;
            if (v != cond.value) {
                all = false;
                break;
            }
        }
        if (all) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace eng

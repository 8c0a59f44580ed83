#pragma once
// AnimatorController: content that maps animator parameter values to clips. Shared (read-only) by every
// Animator that plays it; the caller owns it through a shared_ptr.
#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace eng {

class AnimatorController {
public:
    // A parameter must equal `value` (bools compare as 0 and 1).
    struct Condition {
        std::string parameter;
        int value = 0;
    };
    // The state plays its clip while all its conditions hold. States are tried in the order they were
    // added; a state without conditions matches always (a fallback placed last).
    struct State {
        std::string name;
        std::vector<Condition> conditions;
        AnimationClip clip;
    };

    explicit AnimatorController(std::string name = "controller") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // Adds a state entered when `parameter` equals `value`, named after its clip; returns its index.
    // A clip with a negative duration, or events outside it, are reported and clamped.
    int AddState(const std::string& parameter, int value, AnimationClip clip);
    int AddState(State state);
    const std::vector<State>& states() const { return states_; }
    int FindState(const std::string& name) const;  // -1 if none

    // The value a parameter starts with (and returns to when the animator is reset); 0 if never set.
    void SetParameterDefault(const std::string& parameter, int value) { defaults_[parameter] = value; }
    const std::map<std::string, int>& parameterDefaults() const { return defaults_; }

    // The state played before any parameter picks one, and when nothing matches at start: 0 by default.
    void setDefaultState(int index);
    int defaultState() const { return defaultState_; }

    // The first state whose conditions all hold under `params`, or -1. Missing parameters read 0.
    int Select(const std::map<std::string, int>& params) const;

private:
    std::string name_;
    std::vector<State> states_;
    std::map<std::string, int> defaults_;
    int defaultState_ = 0;
};

}  // namespace eng

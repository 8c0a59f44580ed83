#pragma once
// Animator: plays the clip its controller maps the current int/bool parameters to, at a playback speed,
// and sends the clip's events to its object. Holds a shared reference to the controller.
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

namespace eng {

class Animator : public Component {
public:
    // Parameters start from the controller's defaults (merged under any already set) and the state they
    // select starts at time 0; with no matching state the controller's default state plays.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // Setting a parameter re-selects the state at once: a different state starts from time 0, the same
    // state keeps playing, and a value no state matches leaves the current clip playing.
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    // Clip seconds per second of scaled game time; negative values read as 0.
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed > 0 ? speed : 0; }

    // Hiding the object resets parameters to their defaults and the clip to the selected state (so a model
    // shown again starts fresh), unless this is set.
    bool keepStateOnDisable = false;

    // The current state and clip; nullptr without a controller or states.
    const AnimatorController::State* currentState() const;
    const AnimationClip* currentClip() const;
    // True when the current state or its clip has this name.
    bool IsPlaying(const std::string& stateOrClipName) const;
    float clipTime() const { return time_; }  // seconds into the current pass
    // 0..1 within the current pass; a finished non-looping clip (or one of zero length) reads 1.
    float normalizedTime() const;
    int loopCount() const { return loops_; }     // completed passes of a looping clip
    bool finished() const { return finished_; }  // a non-looping clip reached its end
    ClipPose::Sample CurrentPose() const;

    // Jumps to the named state and restarts it, whatever the parameters say. Unknown names are reported.
    void Play(const std::string& stateName);

    // Moves the clip on by `clipSeconds` and fires the events passed, in time order; a looping clip wraps
    // and fires them again. Update calls it with the scaled frame delta × speed.
    void Advance(float clipSeconds);

    void Update() override;
    void OnDisable() override;

private:
    void Reselect();
    void Enter(int state);
    void ResetToDefaults();

    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, int> params_;
    float speed_ = 1;
    int state_ = -1;
    float time_ = 0;
    int loops_ = 0;
    size_t nextEvent_ = 0;
    bool finished_ = false;
    uint64_t entries_ = 0;  // bumped on every state entry, so an event handler's switch ends the old pass
};

}  // namespace eng

#pragma once
// SetSpeed: the one place a racer's path-follower speed changes, at once or eased (InCubic). The player
// family and the bot family keep their own tween handles; an immediate change cancels only its own
// family's tweens. Speed tweens have no target, so pausing the racer's tweens leaves them running; they
// are killed when the component goes.
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenHandle.h"

namespace eng {
class PathFollower;
}

namespace sb {

class MoveController;
class Bots;

class SetSpeed : public eng::Component {
public:
    static constexpr float kPlayerEaseTime = 0.75f;
    static constexpr float kBotEaseTime = 1.0f;

    eng::Handle<eng::PathFollower> sm;           // receives every change
    eng::Handle<MoveController> moveController;  // the player's racer: speed of the delayed restores
    eng::Handle<::sb::Bots> Bots;                // a bot: speed of the delayed restores
    eng::TweenHandle tweener;                    // last 0.75 s player tween
    eng::TweenHandle tweener2;                   // last timed player tween
    eng::TweenHandle tweenerBot;                 // last 1 s bot tween
    eng::TweenHandle tweenerBot2;                // last timed bot tween

    // Player family.
    void SetSpeedPlayer(int speed);              // over 0.75 s; cancels the previous `tweener`
    void SetSpeedPlayer(int speed, float time);  // over `time`; cancels nothing
    void SetSpeedNow(int currentSpeed);          // cancels both player tweens, then sets at once
    // Routines for the caller to run on itself: wait `time` s of game time, then ease to the looked-up
    // speed (over 0.75 s, or over timeEchange); RunSpeedOver eases to `speed` instead.
    eng::Routine RunSpeed(float time);
    eng::Routine RunSpeed(int speed, float time, float timeEchange);
    eng::Routine RunSpeedOver(int speed, float time, float timeEchange);

    // Bot family.
    void SetSpeedBot(int speed);              // over 1 s; cancels nothing
    void SetSpeedBot(int speed, float time);  // over `time`; cancels nothing
    void SetSpeedBotNow(int currentSpeed);    // cancels both bot tweens, then sets at once
    eng::Routine RunSpeedBot(float time);
    eng::Routine RunSpeedBot(int speed, float time, float timeEchange);

    // Both families.
    float GetSpeed() const;               // the follower's present speed; 0 without one
    void SetSpeedTemporary(float speed);  // at once; cancels nothing

    void OnDestroy() override;

private:
    // A tween of the follower's speed from its present value to `speed` over `time` s, InCubic.
    eng::TweenHandle Ease(int speed, float time);
    void Set(float speed);
    int PlayerLookup() const;
    int BotLookup() const;
};

}  // namespace sb

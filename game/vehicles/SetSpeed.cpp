/*
 * Changes reach the path follower through ChangeSpeed, either directly from Set or on each step of
 * a tween made by Ease. Both families write to the same follower and differ in the handles they
 * keep, which decide what an immediate change can cancel. The delayed routines wait first and,
 * except for RunSpeedOver, ask the controller for the speed only then, so they restore the value
 * valid at that moment.
 */
#include "game/vehicles/SetSpeed.h"

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/path/PathFollower.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/bots/Bots.h"
#include "game/player/MoveController.h"

namespace sb {

// Starts from the speed at the time of the call, so a new ease continues without a jump. InCubic
// changes slowly at first: from 10 to 20 over 1 s, the speed is only 11.25 at half time (10 + 10 *
// 0.125).
eng::TweenHandle SetSpeed::Ease(int speed, float time) {
    const float start = GetSpeed();
    // The step callback captures the follower's handle by value, so a follower that goes mid-tween
    // is simply skipped.
    eng::Handle<eng::PathFollower> follower = sm;
    return eng::Tweens::Float(engine().tweens(), start, static_cast<float>(speed), time,
                              [follower](float v) {
                                  if (eng::PathFollower* f = follower.get()) f->ChangeSpeed(v);
                              })
        .SetEase(eng::Ease::InCubic);
}

void SetSpeed::Set(float speed) {
    if (eng::PathFollower* f = sm.get()) {
        f->ChangeSpeed(speed);
    } else {
        eng::Log::Error("SetSpeed on \"" + gameObject().name() + "\": no path follower (field sm)");
    }
}

void SetSpeed::SetSpeedPlayer(int speed) {
    // Killed before the new ease starts, or both tweens would write to the follower in the same
    // frames.
    tweener.Kill();
    tweener = Ease(speed, kPlayerEaseTime);
}

void SetSpeed::SetSpeedPlayer(int speed, float time) { tweener2 = Ease(speed, time); }

void SetSpeed::SetSpeedNow(int currentSpeed) {
    // The kills come first: a tween still running would overwrite the new speed at its next step.
    tweener.Kill();
    tweener2.Kill();
    Set(static_cast<float>(currentSpeed));
}

void SetSpeed::SetSpeedBot(int speed) { tweenerBot = Ease(speed, kBotEaseTime); }

void SetSpeed::SetSpeedBot(int speed, float time) { tweenerBot2 = Ease(speed, time); }

void SetSpeed::SetSpeedBotNow(int currentSpeed) {
    tweenerBot.Kill();
    tweenerBot2.Kill();
    Set(static_cast<float>(currentSpeed));
}

float SetSpeed::GetSpeed() const {
    eng::PathFollower* f = sm.get();
    // Without a follower an ease starts from 0 and its steps change nothing.
    return f ? f->speed() : 0.0f;
}

void SetSpeed::SetSpeedTemporary(float speed) { Set(speed); }

int SetSpeed::PlayerLookup() const {
    // Without a controller the result is 0, so a delayed restore eases the racer to a stop.
    if (MoveController* m = moveController.get()) return m->GetSpeedVeheicle();
    eng::Log::Error("SetSpeed on \"" + gameObject().name() +
                    "\": no player controller (field moveController)");
    return 0;
}

int SetSpeed::BotLookup() const {
    if (::sb::Bots* b = Bots.get()) return b->GetSpeedVeheicle();
    eng::Log::Error("SetSpeed on \"" + gameObject().name() + "\": no bot controller (field Bots)");
    return 0;
}

// The routines hold a handle, not `this`: the caller runs them on itself and may outlive this component.
eng::Routine SetSpeed::RunSpeed(float time) {
    eng::Handle<SetSpeed> self(this);
    co_await eng::WaitForSeconds(time);
    if (SetSpeed* s = self.get()) s->SetSpeedPlayer(s->PlayerLookup());
}

eng::Routine SetSpeed::RunSpeed(int speed, float time, float timeEchange) {
    (void)speed;  // the looked-up speed is used
    eng::Handle<SetSpeed> self(this);
    co_await eng::WaitForSeconds(time);
    if (SetSpeed* s = self.get()) s->SetSpeedPlayer(s->PlayerLookup(), timeEchange);
}

eng::Routine SetSpeed::RunSpeedOver(int speed, float time, float timeEchange) {
    eng::Handle<SetSpeed> self(this);
    co_await eng::WaitForSeconds(time);
    // Uses the speed given when the routine was created, with no lookup after the wait.
    if (SetSpeed* s = self.get()) s->SetSpeedPlayer(speed, timeEchange);
}

eng::Routine SetSpeed::RunSpeedBot(float time) {
    eng::Handle<SetSpeed> self(this);
    co_await eng::WaitForSeconds(time);
    // The handle is checked after the wait; if the component has gone, the routine ends without a
    // speed change.
    if (SetSpeed* s = self.get()) s->SetSpeedBot(s->BotLookup());
}

eng::Routine SetSpeed::RunSpeedBot(int speed, float time, float timeEchange) {
    (void)speed;
    eng::Handle<SetSpeed> self(this);
    co_await eng::WaitForSeconds(time);
    if (SetSpeed* s = self.get()) s->SetSpeedBot(s->BotLookup(), timeEchange);
}

void SetSpeed::OnDestroy() {
    // The tweens' step callbacks need only the follower, so without these kills they would go on
    // changing its speed after this component has gone.
    tweener.Kill();
    tweener2.Kill();
    tweenerBot.Kill();
    tweenerBot2.Kill();
}

}  // namespace sb

/*
 * Maps the paraglider's trigger tags to handlers that drive the player's MoveController, SetSpeed
 * and the glide mover. A waypoint stores its topography and sets the speed; the take-off
 * topography also raises isFly and puts the racer on a fly path. SetLine depends on that flag and
 * hands the landing to the controller. A respawn makes a short forward move whose completion
 * starts the glide.
 */
#include "game/vehicles/Paragliding.h"

#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/core/SetPathFly.h"
#include "game/player/MoveController.h"
#include "game/vehicles/InforPlayer.h"
#include "game/vehicles/MoveParaliding.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

namespace {

// The paraglider's base speed on a topography: the table's value, without the upgrade bonus.
int BaseSpeed(int id) {
    const InforPlayer* info = InforPlayer::Instance;
    // Both failures below return 0, which SetWayPoint passes on to SetSpeedNow, so the racer's
    // path follower is set to a standstill.
    if (!info) {
        eng::Log::Error("Paragliding: no speed table (InforPlayer)");
        return 0;
    }
    const auto& speeds = info->Paragliding();
    // The id is used directly as an index: with 8 entries, 0 to 7 pass and 8 is logged as having
    // no speed.
    if (id < 0 || id >= static_cast<int>(speeds.size())) {
        eng::Log::Error("Paragliding: topography " + std::to_string(id) + " has no speed");
        return 0;
    }
    return speeds[static_cast<size_t>(id)].speed;
}

}  // namespace

void Paragliding::FillActions() {
    action[Const::WayPoint] = [this](eng::GameObject& o) { SetWayPoint(o); };
    action[Const::line] = [this](eng::GameObject& o) { SetLine(o); };
    action[Const::Respawn] = [this](eng::GameObject& o) { SetRespawn(o); };
    action[Const::balloon] = [this](eng::GameObject& o) { SetBalloon(o); };
    action[Const::Rock] = [this](eng::GameObject& o) { SetRock(o); };
}

void Paragliding::SetWayPoint(eng::GameObject& other) {
    const auto id = ZoneL(other);
    if (!id) return;
    MoveController* m = Player();
    ::sb::SetSpeed* s = Speed();
    if (!m || !s) return;
    Pref::SetWayPointParading(*id);
    s->SetSpeedNow(BaseSpeed(*id));
    // Other topographies need only the stored id and the speed; what follows is the take-off.
    if (*id != kTakeOff) return;
    const SetPathFly* fly = other.GetComponent<SetPathFly>();
    if (!fly) {
        eng::Log::Error(gameObject().name() + ": take-off zone \"" + other.name() + "\" has no SetPathFly");
        return;
    }
    ::sb::MoveParaliding* glide = MoveParaliding.get();
    if (glide) glide->isFly = true;
    // A time of 0 means the next frame, so the body turns kinematic after SetPathManager below has
    // been called.
    StartRoutine(SetKine(0.0f));
    m->SetPathManager(fly->Path, true, true, true);
}

eng::Routine Paragliding::SetKine(float time) {
    if (time > 0) {
        co_await eng::WaitForSeconds(time);
    } else {
        co_await eng::NextFrame();
    }
    // The handle is resolved after the wait, because the controller may have gone in the meantime.
    if (MoveController* m = PlayerController.get()) m->SetKinematic(true);
}

void Paragliding::SetLine(eng::GameObject& other) {
    ::sb::MoveParaliding* glide = MoveParaliding.get();
    // Landing lines count only in flight; a racer that has not taken off passes them without
    // effect.
    if (!glide || !glide->isFly) return;
    const auto id = ZoneP(other);
    if (!id) return;
    MoveController* m = Player();
    if (!m) return;
    // The glide must stop before the controller takes over the landing, or its tween would go on
    // moving the racer.
    glide->PauseTween();
    m->SetParadingColLine(*id);
}

void Paragliding::FlyParaliding(const glm::vec3& a, std::function<void()> ac) {
    if (MoveController* m = Player()) m->Startmove(a, kRespawnFlyFlag, std::move(ac));
}

void Paragliding::SetRespawn(eng::GameObject&) {
    // The callback captures the mover's handle instead of this, so it does not depend on this
    // component still existing.
    eng::Handle<::sb::MoveParaliding> glide = MoveParaliding;
    FlyParaliding(kRespawnMove, [glide] {
        if (::sb::MoveParaliding* g = glide.get()) g->MoveObject();
    });
    // Waits the same 0.2 that was passed to Startmove before making the body kinematic.
    StartRoutine(SetKine(kRespawnFlyFlag));
}

void Paragliding::SetBalloon(eng::GameObject& other) {
    BalloonSound();
    Burst(kBurstOffset);
    ColliderBalloon();
    // Switched off last, so that the balloon cannot be hit a second time.
    other.SetActive(false);
}

void Paragliding::ColliderBalloon() {
    // Started on the controller, which therefore runs the routine, not this component.
    if (MoveController* m = Player()) m->StartRoutine(m->ColliderBalloon(kBalloonForce, kBalloonTime));
}

void Paragliding::SetRock(eng::GameObject&) {
    MoveController* m = Player();
    ::sb::SetSpeed* s = Speed();
    if (!m || !s) return;
    m->isRock = true;
    s->SetSpeedBotNow(0);
}

}  // namespace sb

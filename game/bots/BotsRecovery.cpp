// Bots: the bot's phase and its side of the racer watchdog: the rejoin, the put-back onto its lane and a
// new vehicle choice where its vehicle cannot move.
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/Time.h"
#include "engine/path/PathFollower.h"
#include "engine/path/WaypointPath.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "game/bots/Bots.h"
#include "game/core/GroundLine.h"
#include "game/core/Terrain.h"
#include "game/core/VehicleId.h"
#include "game/core/ZoneNames.h"
#include "game/player/ProccessAxis.h"
#include "game/vehicles/MoveCano.h"
#include "game/vehicles/MoveParaliding.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

RacerPhase Bots::Phase() const {
    if (IsPauseGame) return RacerPhase::Finished;
    if (!IsStartGame) return RacerPhase::Waiting;
    if (checkConvert) return RacerPhase::Transforming;
    if (checkBalloon) return RacerPhase::KnockedBack;
    const ::sb::MoveCano* cano = MoveCano.get();
    if (checkCano && cano && cano->tw.IsPlaying()) return RacerPhase::OnWater;
    if (idVehicle == VehicleId::Helicopter || checkColliderLine || TweenMove.IsPlaying())
        return RacerPhase::Flying;
    const ::sb::MoveParaliding* glide = MoveParaliding.get();
    if ((glide && glide->tw.IsPlaying()) || (idVehicle == VehicleId::Paragliding && checkFly))
        return RacerPhase::Gliding;
    if (checkFly) return RacerPhase::Jumping;
    if (checkCar) return RacerPhase::Blocked;
    return RacerPhase::OnPath;
}

float Bots::SecondsSinceOwnChoice() const {
    return static_cast<float>(engine().time().time() - lastChoiceAt_);
}

bool Bots::Rejoin() {
    if (idVehicle == VehicleId::Helicopter) {
        PauseTween();
        ProccessHelicopter();
        return true;
    }
    if (GetSpeedVeheicle() <= 0 || !NextPointPos()) return false;
    SetKinematic(false);
    checkFly = false;
    checkColliderLine = false;
    MoveToNextPoint();
    return true;
}

void Bots::PutBack(int index, int topography) {
    eng::WaypointPath* path = pathManager[0];
    eng::PathFollower* f = sm.get();
    if (!path || !f || index < 0 || index >= path->Count()) return;
    // Its routines are the manoeuvre and choice under way; the put-back ends them all.
    StopAllRoutines();
    PauseTween();
    TweenMove.Kill();
    TweenMoveTo.Kill();
    if (::sb::MoveParaliding* glide = MoveParaliding.get()) glide->PauseTween();
    if (::sb::MoveCano* cano = MoveCano.get()) cano->PauseMoveCano();
    checkFly = checkColliderLine = checkBalloon = checkCano = checkCar = ColliderWall = false;
    // A rock ahead of the waypoint is met again; one behind it no longer stands in the way.
    isRock = false;
    rockZone_ = {};
    SetPathManager(0, false, false, false);
    if (eng::RigidBody* b = body.get()) {
        b->setIsKinematic(false);
        b->setVelocity(glm::vec3(0.0f));
    }
    const glm::vec3 at = path->Point(index);
    transform().setPosition(at);
    setRotation();
    if (::sb::ProccessAxis* axis = ProccessAxis.get()) axis->SetRotation(idVehicle, idVehicle, false);
    // The section is the ground's under the waypoint: the one it was on before may lie behind it (a
    // put-back ahead) or be long gone (a section zone met in the air).
    float surface = at.y;
    if (const eng::GameObject* ground =
            GroundLine::AtFeet(engine().physics(), at, kLandProbe, kLandProbe, &surface))
        topography = ZoneNames::TwoDigitsAfter(ground->name(), 'P').value_or(topography);
    SetTopographics(topography);
    // The zones from here on were met on the way it is sent back over: they must act again, or it would go
    // on with the section and the speed it had when it left the path.
    for (const ConsumedZone& c : consumed_)
        if (eng::GameObject* zone = c.zone.get(); zone && zone->transform().position().z >= at.z)
            zone->setTag(c.tag);
    f->moveToPath = false;
    f->startPoint = index;
    ::sb::SetSpeed* s = setSpeed.get();
    if (GetSpeedVeheicle() > 0 || !s) {
        f->StartMove();
    } else {
        s->SetSpeedBotNow(1);
        f->StartMove();
        s->SetSpeedBotNow(0);
    }
    // Put back past its finish line, the bot has crossed it: it finishes there, as it would have in the
    // finish zone it never entered.
    if (!IsPauseGame && TargetFinish && path->Point(index).z >= FinishZ()) {
        Finish();
    } else if (idVehicle == VehicleId::Helicopter) {
        ProccessHelicopter();
    } else if (GetSpeedVeheicle() <= 0) {
        checkCar = true;
        ProccessBot(topography);
    }
}

void Bots::Consumed(eng::GameObject& zone) {
    for (const ConsumedZone& c : consumed_)
        if (c.zone.get() == &zone) return;
    consumed_.push_back({&zone, zone.tag()});
}

bool Bots::Unblock() {
    if (checkConvert) return false;
    // The fastest of its vehicles (the runner too, and the helicopter where only it passes) that moves
    // here: a draw could keep picking ones that stand.
    std::vector<int> pool = ListVehicle;
    pool.push_back(VehicleId::Human);
    if (Terrain::IsHelicopterOnly(idPath)) pool.push_back(VehicleId::Helicopter);
    int best = -1, bestSpeed = 0;
    for (int v : pool) {
        if (v == idVehicle) continue;
        const int speed = SpeedOn(v, idPath);
        if (speed > bestSpeed) {
            best = v;
            bestSpeed = speed;
        }
    }
    if (best < 0) return false;
    StopAllRoutines();
    lastChoiceAt_ = engine().time().time();
    ProccessMove(best, idPath);
    return true;
}

}  // namespace sb

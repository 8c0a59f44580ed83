// MoveController: its phase and its side of the racer watchdog: the rejoin, the put-back onto its path and
// the way out of the finish stretch with a vehicle that cannot move.
#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/path/PathFollower.h"
#include "engine/path/WaypointPath.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/core/Terrain.h"
#include "game/core/VehicleId.h"
#include "game/player/MoveController.h"
#include "game/player/ProccessAxis.h"
#include "game/ui/CanvaManagers.h"
#include "game/vehicles/GetSpeed.h"
#include "game/vehicles/InforPlayer.h"
#include "game/vehicles/MoveCano.h"
#include "game/vehicles/MoveParaliding.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

RacerPhase MoveController::Phase() const {
    if (CheckWin) return RacerPhase::Finished;
    if (!raceStarted) return RacerPhase::Waiting;
    if (isTransforming) return RacerPhase::Transforming;
    if (checkBalloon) return RacerPhase::KnockedBack;
    if (checkCano) return RacerPhase::OnWater;
    // On the helicopter, or coming down from it to a landing line.
    if (shownVehicle == VehicleId::Helicopter || checkColliderLine || TweenMove.IsPlaying())
        return RacerPhase::Flying;
    const ::sb::MoveParaliding* glide = MoveParaliding.get();
    if ((glide && glide->tw.IsPlaying()) || (shownVehicle == VehicleId::Paragliding && checkFly))
        return RacerPhase::Gliding;
    if (checkFly) return RacerPhase::Jumping;
    if (checkCar) return RacerPhase::Blocked;
    return RacerPhase::OnPath;
}

int MoveController::Topography() const { return Pref::GetTopographicPref(); }

bool MoveController::Rejoin() {
    if (shownVehicle == VehicleId::Helicopter) {
        // The flight has stopped short of the finish: it takes off again from where it is.
        StopAll();
        PauseTween();
        StartRoutine(ProccessHelicopter());
        return true;
    }
    if (VehicleId::IsBoat(shownVehicle) && PosCano != glm::vec3(0.0f)) {
        // A boat on the water goes on by its lake crossing, not by its path.
        const int t = Pref::GetTopographicPref();
        if (Terrain::IsWater(t)) {
            MoveCanoUp();
            return true;
        }
    }
    ::sb::GetSpeed* lookup = GetSpeed.get();
    if (!lookup || lookup->IsMove) return false;
    if (::sb::MoveParaliding* glide = MoveParaliding.get(); glide && !glide->tw.IsPlaying())
        glide->isFly = false;
    checkColliderLine = false;
    MoveToNextPoint();
    return lookup->IsMove;
}

void MoveController::PutBack(int index, int topography) {
    eng::WaypointPath* path = pathManagers[0];
    eng::PathFollower* f = sm.get();
    if (!path || !f || index < 0 || index >= path->Count()) return;
    StopAll();
    TweenMove.Kill();
    shoreMove_.Kill();
    PauseTween();
    if (::sb::MoveParaliding* glide = MoveParaliding.get()) {
        glide->PauseTween();
        glide->isFly = false;
    }
    if (::sb::MoveCano* mover = MoveCano.get()) mover->PauseMoveCano();
    checkFly = checkColliderLine = checkHelicopter = checkBalloon = checkCano = checkCar = false;
    HelicopterFlyUp = ColliderWall = false;
    zoneSection = furthestSection_ = -1;  // the zones ahead are met again
    SetPathManager(0, false, false, false);
    Pref::SetTopographicPref(topography);
    if (eng::RigidBody* b = rb.get()) {
        b->setIsKinematic(false);
        b->setVelocity(glm::vec3(0.0f));
    }
    transform().setPosition(path->Point(index));
    setRotation();
    if (::sb::ProccessAxis* axis = ProccessAxis.get()) axis->SetRotation(shownVehicle, shownVehicle, false);
    f->moveToPath = false;
    const int speed = GetSpeedVeheicle();
    if (::sb::SetSpeed* s = SetSpeed.get()) s->SetSpeedNow(speed);
    ContinueMove(index);
    if (shownVehicle == VehicleId::Helicopter) {
        StartRoutine(ProccessHelicopter());
    } else if (speed <= 0) {
        // Standing where its vehicle cannot go: the player's buttons choose the next one.
        PauseGame();
        checkCar = true;
    }
}

bool MoveController::Unblock() {
    if (isTransforming) return false;
    // The runner, where it moves: the one vehicle every race has and the one the finish line gives anyway;
    // else, in the finish stretch, the fastest of the level's vehicles that moves here.
    int best = GetSpeedVeheicle(VehicleId::Human) > 0 ? VehicleId::Human : -1;
    // Before the last buttons this undoes a change that left the player unable to move. A runner held at a
    // wall or a chasm has made no such change: the vehicle that crosses is the player's own press to make,
    // and the race is not played for them.
    if (best < 0 && !InFinishStretch() && shownVehicle == VehicleId::Human) return false;
    if (best < 0 && CanvaManagers::ins) {
        int bestSpeed = 0;
        for (int v : CanvaManagers::ins->ListVehicle)
            if (const int speed = GetSpeedVeheicle(v); VehicleId::IsValid(v) && speed > bestSpeed) {
                best = v;
                bestSpeed = speed;
            }
    }
    if (best < 0 || best == shownVehicle) return false;
    // The label the level's buttons give the vehicle (the runner's is not always among them).
    std::string label = best == VehicleId::Human ? Const::pathString[0] : "";
    const InforPlayer* info = InforPlayer::Instance;
    const int slot = LevelCurrent - 1;
    if (label.empty() && info && slot >= 0 && slot < static_cast<int>(info->LevelPlayer().size())) {
        const ButtonLevel& b = info->LevelPlayer()[static_cast<size_t>(slot)];
        for (const std::string* l : {&b.vehicle1, &b.vehicle2, &b.vehicle3})
            if (VehicleId::OfLabel(*l) == best) label = *l;
    }
    if (label.empty()) return false;
    ProccessMove(label, 0);
    return true;
}

}  // namespace sb

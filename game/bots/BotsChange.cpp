// Bots: the end of a change: the models swap, the new vehicle's step runs and the manoeuvres under way (a
// glide, a flight, a lake crossing, a balloon stop) are wound up or carried on.
#include <string>

#include "engine/app/Log.h"
#include "engine/path/PathFollower.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/bots/BotChangeStep.h"
#include "game/bots/Bots.h"
#include "game/core/Const.h"
#include "game/core/Terrain.h"
#include "game/core/VehicleId.h"
#include "game/player/ProccessAxis.h"
#include "game/race/EffectsManager.h"
#include "game/vehicles/MoveCano.h"
#include "game/vehicles/MoveParaliding.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

void Bots::SetActive() {
    ::sb::MoveCano* cano = MoveCano.get();
    ::sb::MoveParaliding* glide = MoveParaliding.get();
    ::sb::SetSpeed* speed = setSpeed.get();
    eng::PathFollower* f = sm.get();
    if (EffectsManager* effects = EffectsManager::instance; effects && cano)
        effects->EndEffectRipple(cano->ef1, cano->ef2);
    SetKinematic(false);

    checkConvert = false;
    oldVehicle = idVehicle;
    idVehicle = Delta;
    BreakRockAtHand();

    switch (idVehicle) {
        case VehicleId::Human:
            if (speed) speed->SetSpeedBotNow(GetSpeedVeheicle());
            if (checkCar) {
                if (f) f->Pause();
                Invoke(Const::MoveToNextPoint, 0.81f);
                checkCar = false;
            }
            break;
        case VehicleId::Helicopter:
            PauseTween();
            ProccessHelicopter();
            break;
        case VehicleId::Paragliding:
            if (speed) speed->SetSpeedNow(GetSpeedVeheicle());
            // Where the bot stood blocked and the paraglider moves, it rejoins its path, as the runner does;
            // else it would stand at its paused follower for good.
            if (checkCar && GetSpeedVeheicle() > 0 && !checkFly) {
                if (f) f->Pause();
                Invoke(Const::MoveToNextPoint, kParagliderRejoin);
                checkCar = false;
            }
            break;
        default:
            // The wheeled vehicles and the boats: their row's step; a boat stands until it takes to a lake.
            if (const BotChangeStep* step = BotChangeStep::Of(idVehicle)) {
                StartRoutine(ProccessVehicleStep(*step));
                if (VehicleId::IsBoat(idVehicle) && speed) speed->SetSpeedNow(0);
            } else {
                eng::Log::Error("Bots " + std::to_string(idBot) + ": no vehicle " +
                                std::to_string(idVehicle));
            }
            break;
    }

    if (checkFly) {
        if (idVehicle == VehicleId::Paragliding) {
            SetKinematic(true);
            Invoke("MoveObject", 0.2f);
        } else {
            if (glide) glide->PauseTween();
            if (f) f->Pause();
        }
        SetPathManager(0, false, false, false);
    }

    // The helicopter taken again in flight (another chasm or wall) flies on from where it is.
    if (oldVehicle == VehicleId::Helicopter && idVehicle != VehicleId::Helicopter) {
        if (f) f->Pause();
        PauseTween();
        TweenMove = eng::Tweens::Move(transform(), transform().position() + kGlideDown, kGlideDownTime)
                        .SetEase(eng::Ease::Linear);
    } else if (Delta == VehicleId::Helicopter) {
        checkFly = true;
        SetKinematic(true);
        // Taken again in flight, its take-off was paused by the switch back to the main path: it starts anew.
        if (oldVehicle == VehicleId::Helicopter) ProccessHelicopter();
    } else if (checkColliderLine) {
        checkColliderLine = false;
        checkFly = false;
        MoveToNextPoint();
    }

    if (checkBalloon) MoveToNextPoint();

    if (VehicleId::IsBoat(Delta) && Terrain::IsWater(idPath) && PosCano != glm::vec3(0.0f)) {
        CrossLake();
    } else if (checkCano && idVehicle != VehicleId::Helicopter && !VehicleId::IsBoat(idVehicle) &&
               (!isRock || idVehicle == VehicleId::Drilling || LakeCrossed())) {
        Invoke(Const::MoveToNextPoint, 0.5f);
        checkCano = false;
    } else if (Delta == VehicleId::Paragliding) {
        EffectsManager* effects = EffectsManager::instance;
        if (trails.size() < 2) {
            eng::Log::Error("Bots " + std::to_string(idBot) + ": needs two glide trails (field trails)");
        } else if (effects) {
            effects->EffectTrail(trails[0], trails[1]);
        }
    }

    if (::sb::ProccessAxis* axis = ProccessAxis.get()) axis->SetRotation(idVehicle, oldVehicle, false);
    ShowModel(oldVehicle, false);
    ShowModel(Delta, true);
}

eng::Routine Bots::ProccessVehicleStep(const BotChangeStep& step) {
    if (step.speedFirst)
        if (::sb::SetSpeed* s = setSpeed.get()) s->SetSpeedBotNow(GetSpeedVeheicle());
    if (checkCar && step.rejoinsWhenBlocked.Has(idPath)) {
        if (::sb::ProccessAxis* axis = ProccessAxis.get()) axis->LockRotation("y", "z");
        if (eng::PathFollower* f = sm.get()) f->Pause();
        Invoke(Const::MoveToNextPoint, BotChangeStep::kRejoinDelay);
        co_return;
    }
    if (step.standsAtOnce.Has(idPath)) {
        if (eng::PathFollower* f = sm.get()) f->Pause();
        checkCar = true;
        if (step.stopsWhenStanding)
            if (::sb::SetSpeed* s = setSpeed.get()) s->SetSpeedBotNow(0);
        co_return;
    }
    if (step.takesSpeed && !step.speedFirst)
        if (::sb::SetSpeed* s = setSpeed.get()) s->SetSpeedBotNow(GetSpeedVeheicle());
    // Standing blocked off its follower (a landing where the last vehicle could not go on), a vehicle that
    // moves here rejoins the path, as the runner does; else it would stand at its paused follower for good.
    if (step.takesSpeed && checkCar && !checkFly && GetSpeedVeheicle() > 0 && !TweenMoveTo.IsActive())
        if (eng::PathFollower* f = sm.get(); f && !f->IsMoving()) {
            Invoke(Const::MoveToNextPoint, BotChangeStep::kRejoinDelay);
            checkCar = false;
            co_return;
        }
    if (step.standsAfterASecond.Empty()) co_return;
    co_await eng::WaitForSeconds(BotChangeStep::kSecondLook);
    if (step.standsAfterASecond.Has(idPath)) {
        checkCar = true;
        if (::sb::SetSpeed* s = setSpeed.get()) s->SetSpeedBotNow(0);
    }
}

bool Bots::LakeCrossed() const {
    const ::sb::MoveCano* cano = MoveCano.get();
    return cano && !cano->tw.IsActive();
}

}  // namespace sb

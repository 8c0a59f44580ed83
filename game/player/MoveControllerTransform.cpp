// MoveController: vehicle transformation. The request plays the old model's transformation clip and keeps
// the change pending; the clip's end event applies it.
#include "engine/app/Log.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "game/core/Pref.h"
#include "game/core/Terrain.h"
#include "game/core/VehicleId.h"
#include "game/player/MoveController.h"
#include "game/player/ProccessAxis.h"
#include "game/player/Vehicle.h"
#include "game/race/EffectsManager.h"
#include "game/vehicles/Armored_car.h"
#include "game/vehicles/Bike.h"
#include "game/vehicles/Cano.h"
#include "game/vehicles/Car.h"
#include "game/vehicles/DrillingEnginer.h"
#include "game/vehicles/GetSpeed.h"
#include "game/vehicles/Human.h"
#include "game/vehicles/MoveCano.h"
#include "game/vehicles/MoveParaliding.h"
#include "game/vehicles/SetSpeed.h"
#include "game/vehicles/ThuyenPhong.h"
#include "game/vehicles/TruotTuyet.h"

namespace sb {

namespace {

constexpr float kHumanStepTime = 0.5f;
constexpr float kRejoinAfterLakeStop = 0.2f;
constexpr float kParagliderRejoin = 1.0f;
constexpr float kArmoredRejoin = 0.5f;

// The vehicle component T on model `id`, or nullptr with a logged content error.
template <class T>
T* ModelComponent(const MoveController& m, int id, const char* type) {
    const Vehicle* v = VehicleId::IsValid(id) ? m.vehicles[static_cast<size_t>(id)].get() : nullptr;
    T* c = v ? v->GetComponent<T>() : nullptr;
    if (!c)
        eng::Log::Error("MoveController: vehicle model " + std::to_string(id) + " has no " + type +
                        " component");
    return c;
}

}  // namespace

void MoveController::ProccessMove(const std::string& player, int path) {
    (void)path;
    const int id = VehicleId::OfLabel(player);
    if (id < 0) {
        eng::Log::Error("MoveController: vehicle label \"" + player +
                        "\" does not end in a vehicle id digit");
        return;
    }
    NewVehicle = id;
    setRotation();
    Proccess(NewVehicle, Terrain::Road, player);
}

void MoveController::Proccess(int newVehicle, int path, const std::string& player) {
    (void)path;
    const std::string saved = Pref::GetVehiclePref();
    const int oldVehicle = VehicleId::OfLabel(saved);
    if (oldVehicle < 0) {
        eng::Log::Error("MoveController: saved vehicle \"" + saved + "\" does not end in a vehicle id digit");
        return;
    }
    if (::sb::Vehicle* v = VehicleAt(oldVehicle)) v->SetAnimation(1);
    SetActive(oldVehicle, newVehicle, player);
}

void MoveController::SetActive(int oldVehicle, int idPlayer, const std::string& player) {
    isTransforming = true;
    SetKinematic(false);
    SetInforvel.SetInforvelContructor(oldVehicle, idPlayer, player, Pref::GetTopographicPref());
}

void MoveController::SetEvent() {
    const int now = SetInforvel.idPlayer;
    const std::string label = SetInforvel.player;
    const int idpath = SetInforvel.Idpath;
    const int old = SetInforvel.oldPlayer;
    isTransforming = false;
    shownVehicle = now;

    SetPathManager(0, false, false, false);

    Pref::SetOldVehicle(old);
    Pref::SetNewVehicle(now);
    Pref::SetVehiclePref(label);

    if (::sb::ProccessAxis* axis = ProccessAxis.get()) axis->SetRotation(now, old, checkFly);
    ColliderWall = false;

    if (::sb::Vehicle* v = VehicleAt(old)) v->gameObject().SetActive(false);
    if (::sb::Vehicle* v = VehicleAt(now)) v->gameObject().SetActive(true);
    if (eng::BoxCollider* c = Collider.get())
        c->setSize(now == VehicleId::Human ? kHumanCollider : kVehicleCollider);

    // Off the water vehicles the lake crossing stops, except into the helicopter; on a rock section only
    // the drilling machine ends it.
    if (checkCano && now != VehicleId::Helicopter && !VehicleId::IsBoat(now) &&
        (now == VehicleId::Drilling || !isRock)) {
        if (::sb::MoveCano* mover = MoveCano.get()) mover->PauseMoveCano();
        shoreMove_.Kill();  // carried over a shore: it stops there
        RunToNextPoint(kRejoinAfterLakeStop + ClimbOutOfWater());
        checkCano = false;
    }

    switch (now) {
        case VehicleId::Human:
            ProccessHuman(VehicleId::Human, idpath, label, kHumanStepTime);
            break;
        case VehicleId::Car:
            ProccessCar();
            break;
        case VehicleId::Helicopter:
            PauseTween();
            StartRoutine(ProccessHelicopter());
            Invoke("SetKinematic", kHelicopterKinematicDelay);
            break;
        case VehicleId::Paragliding:
            ProccessParalding();
            break;
        case VehicleId::Cano:
            ProccessCano();
            break;
        case VehicleId::ArmoredCar:
            ProccessArmored_Car(Pref::GetTopographicPref());
            break;
        case VehicleId::Bike:
            ProccessBike();
            break;
        case VehicleId::SnowVehicle:
            ProccessSnow();
            break;
        case VehicleId::Kayak:
            ProccessBoat();
            break;
        case VehicleId::Drilling:
            ProccessDrlling();
            break;
        default:
            eng::Log::Error("MoveController: no vehicle " + std::to_string(now) + " to turn into");
            break;
    }

    ::sb::MoveParaliding* glide = MoveParaliding.get();
    // The helicopter left for the paraglider glides on from where it flies, also where its flight flag is
    // not set: before the take-off has settled, or after the flight touched a landing line on the way
    // (carried over rising ground), which ends a glide. Else the paraglider rides on the helicopter's
    // tweens, straight at the take-off height, under any ground that rose since.
    if (glide && !IsWin && old == VehicleId::Helicopter && now == VehicleId::Paragliding) glide->isFly = true;
    if (glide && glide->isFly) {
        if (now == VehicleId::Human) {
            SetKinematic(false);
            glide->PauseTween();
        } else if (now == VehicleId::Paragliding) {
            SetKinematic(true);
            PauseTween();
            glide->MoveObject();
            if (EffectsManager* e = EffectsManager::instance) e->EffectTrail(0, 1);
        } else {
            glide->PauseTween();
            if (eng::PathFollower* f = sm.get()) f->Pause();
        }
    }

    if (!IsWin) {
        if (old == VehicleId::Helicopter && now != VehicleId::Paragliding) {
            isPause = true;
            if (eng::PathFollower* f = sm.get()) f->Pause();
            PauseTween();
            HelicopterMoveDown();
        } else if (now == VehicleId::Helicopter) {
            checkCar = false;
            setRotation();
        }
    }

    // Asked for on the shore and applied on the water (its zone met during the change clip): the
    // crossing starts too, or the boat would stand on the water for good.
    if (VehicleId::IsBoat(now) && (Terrain::IsWater(idpath) || Terrain::IsWater(Pref::GetTopographicPref())))
        StartRoutine(StartMoveCano());

    if (checkColliderLine && old != VehicleId::Helicopter) {
        checkFly = false;
        checkColliderLine = false;
        MoveToNextPoint();
    }
    if (checkBalloon) MoveToNextPoint();

    // Left on its way down onto the water (a boat taken over a high bank): a vehicle that moves here goes
    // on along its path from where it is. The drop would leave it standing at the foot of the bank, with
    // nothing to start it again, where the water's edge may not even hold it.
    if (VehicleId::IsBoat(old) && !VehicleId::IsBoat(now) && now != VehicleId::Helicopter &&
        !checkColliderLine && TweenMove.IsPlaying() && GetSpeedVeheicle() > 0) {
        TweenMove.Kill();
        MoveToNextPoint();
    }

    // Taken over the water without its zone (in a jump, a glide or a descent): onto the water, and across.
    // (Out of the helicopter its descent lands it by its own rule.)
    if (VehicleId::IsBoat(now) && old != VehicleId::Helicopter && !Terrain::IsWater(idpath) &&
        !Terrain::IsWater(Pref::GetTopographicPref()))
        DropOntoWater();

    SetAudio(now);
}

void MoveController::ProccessHuman(int vehicle, int path, const std::string& veh, float time) {
    if (::sb::SetSpeed* s = SetSpeed.get()) s->SetSpeedNow(GetSpeedVeheicle());
    if (Human* h = ModelComponent<Human>(*this, VehicleId::Human, "Human"))
        StartRoutine(h->ProccessHuman(vehicle, path, veh, time));
}

void MoveController::ProccessCar() {
    if (Car* c = ModelComponent<Car>(*this, VehicleId::Car, "Car")) StartRoutine(c->ProccessCar());
}

void MoveController::ProccessParalding() {
    if (::sb::SetSpeed* s = SetSpeed.get()) s->SetSpeedNow(GetSpeedVeheicle());
    if (checkCar) {
        PauseGame();
        RunToNextPoint(kParagliderRejoin);
    }
}

void MoveController::ProccessCano() {
    if (::sb::SetSpeed* s = SetSpeed.get()) s->SetSpeedNow(0);
    if (Cano* c = ModelComponent<Cano>(*this, VehicleId::Cano, "Cano")) c->ProccessCano();
    if (EffectsManager* e = EffectsManager::instance) e->EndEffectRipple(0, 1);
}

void MoveController::ProccessArmored_Car(int path) {
    if (path == Terrain::Road && checkCar && PosCano == glm::vec3(0.0f)) {
        isPause = true;
        if (eng::PathFollower* f = sm.get()) f->Pause();
        RunToNextPoint(kArmoredRejoin);
    }
    if (Armored_car* a = ModelComponent<Armored_car>(*this, VehicleId::ArmoredCar, "Armored_car"))
        a->ProccessArmored_Car(path);
}

void MoveController::ProccessBike() {
    if (Bike* b = ModelComponent<Bike>(*this, VehicleId::Bike, "Bike")) b->ProccessBike();
}

void MoveController::ProccessSnow() {
    if (TruotTuyet* t = ModelComponent<TruotTuyet>(*this, VehicleId::SnowVehicle, "TruotTuyet"))
        t->ProccessSnow();
}

void MoveController::ProccessBoat() {
    if (::sb::SetSpeed* s = SetSpeed.get()) s->SetSpeedNow(0);
    if (ThuyenPhong* k = ModelComponent<ThuyenPhong>(*this, VehicleId::Kayak, "ThuyenPhong"))
        k->ProccessKaya();
}

void MoveController::ProccessDrlling() {
    if (DrillingEnginer* d = ModelComponent<DrillingEnginer>(*this, VehicleId::Drilling, "DrillingEnginer"))
        d->ProccessDrilling();
}

}  // namespace sb

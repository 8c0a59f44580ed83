// MoveController: vehicle transformation. The request plays the old model's transformation clip and keeps
// the change pending; the clip's end event applies it.
#include "engine/app/Log.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "game/core/Pref.h"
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

constexpr int kHuman = 0, kHelicopter = 2, kParaglider = 3, kCano = 4, kKayak = 8, kDrilling = 9;
constexpr float kHumanStepTime = 0.5f;
constexpr float kRejoinAfterLakeStop = 0.2f;
constexpr float kParagliderRejoin = 1.0f;
constexpr float kArmoredRejoin = 0.5f;

// The VehicleId a label ends with; -1 when its last character is no digit.
int IdOfLabel(const std::string& label) {
    if (label.empty() || label.back() < '0' || label.back() > '9') return -1;
    return label.back() - '0';
}

bool IsLake(int topography) { return topography == 3 || topography == 12; }

// The vehicle component T on model `id`, or nullptr with a logged content error.
template <class T>
T* ModelComponent(const MoveController& m, int id, const char* type) {
    const Vehicle* v =
        id >= 0 && id < MoveController::kVehicleCount ? m.vehicles[static_cast<size_t>(id)].get() : nullptr;
    T* c = v ? v->GetComponent<T>() : nullptr;
    if (!c)
        eng::Log::Error("MoveController: vehicle model " + std::to_string(id) + " has no " + type +
                        " component");
    return c;
}

}  // namespace

void MoveController::ProccessMove(const std::string& player, int path) {
    (void)path;
    const int id = IdOfLabel(player);
    if (id < 0) {
        eng::Log::Error("MoveController: vehicle label \"" + player +
                        "\" does not end in a vehicle id digit");
        return;
    }
    NewVehicle = id;
    setRotation();
    Proccess(NewVehicle, 0, player);
}

void MoveController::Proccess(int newVehicle, int path, const std::string& player) {
    (void)path;
    const std::string saved = Pref::GetVehiclePref();
    const int oldVehicle = IdOfLabel(saved);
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
    if (eng::BoxCollider* c = Collider.get()) c->setSize(now == kHuman ? kHumanCollider : kVehicleCollider);

    // Off the water vehicles the lake crossing stops, except into the helicopter; on a rock section only
    // the drilling machine ends it.
    if (checkCano && now != kHelicopter && now != kCano && now != kKayak && (now == kDrilling || !isRock)) {
        if (::sb::MoveCano* mover = MoveCano.get()) mover->PauseMoveCano();
        RunToNextPoint(kRejoinAfterLakeStop);
        checkCano = false;
    }

    switch (now) {
        case 0:
            ProccessHuman(0, idpath, label, kHumanStepTime);
            break;
        case 1:
            ProccessCar();
            break;
        case 2:
            PauseTween();
            StartRoutine(ProccessHelicopter());
            Invoke("SetKinematic", kHelicopterKinematicDelay);
            break;
        case 3:
            ProccessParalding();
            break;
        case 4:
            ProccessCano();
            break;
        case 5:
            ProccessArmored_Car(Pref::GetTopographicPref());
            break;
        case 6:
            ProccessBike();
            break;
        case 7:
            ProccessSnow();
            break;
        case 8:
            ProccessBoat();
            break;
        case 9:
            ProccessDrlling();
            break;
        default:
            eng::Log::Error("MoveController: no vehicle " + std::to_string(now) + " to turn into");
            break;
    }

    ::sb::MoveParaliding* glide = MoveParaliding.get();
    if (glide && glide->isFly) {
        if (now == kHuman) {
            SetKinematic(false);
            glide->PauseTween();
        } else if (now == kParaglider) {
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
        if (old == kHelicopter && now != kParaglider) {
            isPause = true;
            if (eng::PathFollower* f = sm.get()) f->Pause();
            PauseTween();
            HelicopterMoveDown();
        } else if (now == kHelicopter) {
            checkCar = false;
            setRotation();
        }
    }

    // Asked for on the shore and applied on the water (its zone met during the change clip): the
    // crossing starts too, or the boat would stand on the water for good.
    if ((now == kCano || now == kKayak) && (IsLake(idpath) || IsLake(Pref::GetTopographicPref())))
        StartRoutine(StartMoveCano());

    if (checkColliderLine && old != kHelicopter) {
        checkFly = false;
        checkColliderLine = false;
        MoveToNextPoint();
    }
    if (checkBalloon) MoveToNextPoint();

    SetAudio(now);
}

void MoveController::ProccessHuman(int vehicle, int path, const std::string& veh, float time) {
    if (::sb::SetSpeed* s = SetSpeed.get()) s->SetSpeedNow(GetSpeedVeheicle());
    if (Human* h = ModelComponent<Human>(*this, kHuman, "Human"))
        StartRoutine(h->ProccessHuman(vehicle, path, veh, time));
}

void MoveController::ProccessCar() {
    if (Car* c = ModelComponent<Car>(*this, 1, "Car")) StartRoutine(c->ProccessCar());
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
    if (Cano* c = ModelComponent<Cano>(*this, kCano, "Cano")) c->ProccessCano();
    if (EffectsManager* e = EffectsManager::instance) e->EndEffectRipple(0, 1);
}

void MoveController::ProccessArmored_Car(int path) {
    if (path == 0 && checkCar && PosCano == glm::vec3(0.0f)) {
        isPause = true;
        if (eng::PathFollower* f = sm.get()) f->Pause();
        RunToNextPoint(kArmoredRejoin);
    }
    if (Armored_car* a = ModelComponent<Armored_car>(*this, 5, "Armored_car")) a->ProccessArmored_Car(path);
}

void MoveController::ProccessBike() {
    if (Bike* b = ModelComponent<Bike>(*this, 6, "Bike")) b->ProccessBike();
}

void MoveController::ProccessSnow() {
    if (TruotTuyet* t = ModelComponent<TruotTuyet>(*this, 7, "TruotTuyet")) t->ProccessSnow();
}

void MoveController::ProccessBoat() {
    if (::sb::SetSpeed* s = SetSpeed.get()) s->SetSpeedNow(0);
    if (ThuyenPhong* k = ModelComponent<ThuyenPhong>(*this, kKayak, "ThuyenPhong")) k->ProccessKaya();
}

void MoveController::ProccessDrlling() {
    if (DrillingEnginer* d = ModelComponent<DrillingEnginer>(*this, kDrilling, "DrillingEnginer"))
        d->ProccessDrilling();
}

}  // namespace sb

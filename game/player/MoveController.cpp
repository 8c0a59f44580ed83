/*
 * Steers the player's racer by giving a waypoint follower its path and by stopping and releasing
 * it. Start takes the path slots from the level pool and lets the follower run briefly before
 * PauseGame holds it; Continute releases it for the race. SetPathManager swaps the path slot, and
 * MoveToNextPoint asks the speed lookup to bring the racer back on its path and then clears the
 * flags for flying, balloon and blocked states. Component handles are tested before use, so a step
 * whose component is absent is skipped.
 */
#include "game/player/MoveController.h"

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/path/PathFollower.h"
#include "engine/path/WaypointPath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/Const.h"
#include "game/core/GameController.h"
#include "game/core/PathManagerInLevel.h"
#include "game/core/PoolLevel.h"
#include "game/core/Pref.h"
#include "game/player/ProccessAxis.h"
#include "game/player/Vehicle.h"
#include "game/ui/CanvaManagers.h"
#include "game/vehicles/GetSpeed.h"
#include "game/vehicles/MoveCano.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

::sb::Vehicle* MoveController::VehicleAt(int id) const {
    // An id out of range gives nullptr silently, an empty slot gives nullptr with a log entry, so
    // callers have to test the result.
    if (!VehicleId::IsValid(id)) return nullptr;
    ::sb::Vehicle* v = vehicles[static_cast<size_t>(id)].get();
    if (!v) eng::Log::Error("MoveController: no vehicle model " + std::to_string(id) + " (field vehicles)");
    return v;
}

void MoveController::Awake() {
    // Levels count from 1, and Start uses LevelCurrent - 1 as an index: a stored 0 would become
    // slot -1 and leave the race without paths.
    if (Pref::GetLevel() == 0) Pref::SetLevel(1);
    LevelCurrent = Pref::GetLevel();
    // Invoke refers to these operations by name: Start uses "PauseGame" and RunToNextPoint uses
    // Const::MoveToNextPoint, so a name changed here must change there too.
    RegisterOperation(Const::MoveToNextPoint, [this] { MoveToNextPoint(); });
    RegisterOperation("PauseGame", [this] { PauseGame(); });
    RegisterOperation("finish", [this] { finish(); });
    // After the change into the helicopter the flight tweens alone carry the racer; a change asked for
    // meanwhile keeps the body free, so that it can land.
    RegisterOperation("SetKinematic", [this] {
        if (NewVehicle == VehicleId::Helicopter) SetKinematic(true);
    });
}

void MoveController::Start() {
    action[Const::Win2] = [this](eng::GameObject& o) { SetWin2(o); };
    action[Const::Win] = [this](eng::GameObject& o) { SetWin(o); };
    action[Const::LockRotation] = [this](eng::GameObject& o) { SetLockRotation(o); };
    action[Const::CheckBalloon] = [this](eng::GameObject& o) { SetCheckBalloon(o); };
    action[Const::Lake] = [this](eng::GameObject& o) { SetLake(o); };
    if (::sb::MoveCano* mover = MoveCano.get()) {
        // The mover is another component and keeps this callback, so the callback holds a handle
        // and looks the controller up when called, instead of capturing this.
        eng::Handle<MoveController> self(this);
        // At the far shore: on into the next water where one follows, else up onto a bank over deep water.
        mover->arrived = [self] {
            if (MoveController* m = self.get()) {
                m->CrossOnToNextWater();
                m->ClimbOntoBank();
            }
        };
    }

    checkHelicopter = false;
    checkFly = false;
    PosCano = glm::vec3(0.0f);
    checkBalloon = false;
    isPause = false;
    IsWin = false;

    engine().physics().setGravity(kRaceGravity);

    PoolLevel* pool = PoolLevel::Instance;
    const int slot = LevelCurrent - 1;
    // Level 1 reads slot 0; with 3 levels in the pool, level 4 gives slot 3 and is refused. The
    // race then goes on with whatever pathManagers already holds, null by default.
    if (!pool || slot < 0 || slot >= static_cast<int>(pool->levels.size()) ||
        !pool->levels[static_cast<size_t>(slot)]) {
        eng::Log::Error("MoveController: the level pool has no path set for template level " +
                        std::to_string(LevelCurrent));
    } else {
        pool->levels[static_cast<size_t>(slot)]->UpdatePath(TargetFinish, pathManagers, 0);
    }
    if (eng::PathFollower* f = sm.get()) f->setPath(pathManagers[0]);
    // Must name the slot just given to the follower: SetPathManager does nothing for an equal id,
    // so a stale value here would swallow a later switch.
    IdPath = 0;

    if (::sb::Vehicle* v = VehicleAt(VehicleId::Human)) v->SetAnimation(3);
    // The follower starts by itself when the scene starts; this stops it just after.
    Invoke("PauseGame", kPauseAfterStart);

    const int flag = Pref::StartGame();
    // True mutes the engine sound; a flag of 1 leaves the mute setting as it is.
    if (flag != 1) SetAu(true);
}

void MoveController::Continute() {
    raceStarted = true;
    if (::sb::Vehicle* v = VehicleAt(VehicleId::Human)) v->SetAnimation(0);
    isPause = false;
    if (eng::PathFollower* f = sm.get()) f->Resume();
}

void MoveController::PauseGame() {
    if (eng::PathFollower* f = sm.get()) f->Pause();
    isPause = true;
}

// Resumes the follower only. Unlike Continute and RunAfterPause it leaves isPause alone, so
// GetPause can still return true afterwards.
void MoveController::ResumeGame() {
    if (eng::PathFollower* f = sm.get()) f->Resume();
}

void MoveController::PauseTween() { engine().tweens().PauseTarget(gameObject()); }

void MoveController::SetAu(bool check) {
    if (eng::AudioSource* a = au.get()) a->setMute(check);
}

void MoveController::SetPauseAudio() {
    if (eng::AudioSource* a = au.get()) a->Pause();
}

void MoveController::MoveToNextPoint() {
    ::sb::GetSpeed* lookup = GetSpeed.get();
    if (!lookup) {
        eng::Log::Error("MoveController: no speed lookup (field GetSpeed)");
        return;
    }
    eng::Handle<MoveController> self(this);
    // The flags are cleared in the callback and not after the call, so they keep their values
    // until the lookup runs it.
    lookup->MoveToNextPoint(layer, [self] {
        MoveController* m = self.get();
        if (!m) return;
        m->checkCar = false;
        m->checkHelicopter = false;
        m->checkFly = false;
        m->isPause = false;
        m->checkBalloon = false;
        // Back on its path: a descent still under way would fight the follower, and win once it stops.
        m->TweenMove.Kill();
    });
}

void MoveController::RunToNextPoint(float time) {
    if (time != 0) {
        Invoke(Const::MoveToNextPoint, time);
    } else {
        MoveToNextPoint();
    }
}

void MoveController::SetPathManager(int idPathManager, bool checkFly_, bool checkStart, bool MotoPath) {
    // Asking for the slot already in use returns before anything else: no pause, no restart, and
    // checkFly keeps its value.
    if (idPathManager == IdPath) return;
    if (idPathManager < 0 || idPathManager >= kPathSlots) {
        eng::Log::Error("MoveController: path slot " + std::to_string(idPathManager) +
                        " does not exist (0..4)");
        return;
    }
    // Follower and tweens are stopped before the path is swapped, so that movement along the old
    // path does not go on. The isPause set here is not cleared in this method, even when
    // checkStart starts the follower.
    PauseGame();
    PauseTween();
    eng::PathFollower* f = sm.get();
    if (f) f->setPath(pathManagers[static_cast<size_t>(idPathManager)]);
    IdPath = idPathManager;
    if (f) {
        f->moveToPath = MotoPath;
        if (checkStart) f->StartMove();
    }
    // The argument can only raise the flag: with checkFly true and checkFly_ false it stays true.
    // MoveToNextPoint's callback is what lowers it.
    if (!checkFly) checkFly = checkFly_;
}

void MoveController::ContinueMove(int CurrentPoint) {
    if (eng::PathFollower* f = sm.get()) {
        // At speed 0, ContinueMove(4) sets speed 1, starts from point 4 and sets speed 0 again.
        // With speed 0 and no SetSpeed component the follower is left alone, and only the two
        // flags below are cleared.
        if (f->speed() != 0) {
            f->startPoint = CurrentPoint;
            f->StartMove();
        } else if (::sb::SetSpeed* s = SetSpeed.get()) {
            // Placed on the waypoint without moving on.
            s->SetSpeedNow(1);
            f->startPoint = CurrentPoint;
            f->StartMove();
            s->SetSpeedNow(0);
        }
    }
    isPause = false;
    checkBalloon = false;
}

void MoveController::StartAgians(eng::GameObject& target) {
    eng::PathFollower* f = sm.get();
    ::sb::GetSpeed* lookup = GetSpeed.get();
    if (f && lookup) {
        const int index = lookup->NextPointIndex(target);
        // A negative index means no next point was found: the follower is left as it is, but the
        // rotation below is still set.
        if (index >= 0) {
            f->startPoint = index;
            f->StartMove();
        }
    }
    if (::sb::ProccessAxis* axis = ProccessAxis.get())
        axis->SetRotation(Pref::GetNewVehicle(), Pref::GetOldVehicle(), false);
}

void MoveController::SetRun() { StartRoutine(RunAfterPause()); }

eng::Routine MoveController::RunAfterPause() {
    // isPause and checkBalloon keep their values during this wait, so code that reads them sees
    // the racer as held until the follower resumes.
    co_await eng::WaitForSeconds(0.1f);
    isPause = false;
    checkBalloon = false;
    if (eng::PathFollower* f = sm.get()) f->Resume();
}

void MoveController::SetCheckCarMove(bool status, float time) {
    // With status false and time 0.5 the racer is stopped now and brought back on its path half a
    // second later; with status true it is stopped and marked as blocked, and no return is
    // scheduled.
    if (!status) RunToNextPoint(time);
    PauseGame();
    checkCar = status;
}

bool MoveController::SetCheckCarMove(float time) {
    // Acts only for a blocked racer. checkCar is not cleared here but in MoveToNextPoint's
    // callback, so a second call before that returns true and asks for the return again.
    if (!checkCar) return false;
    PauseGame();
    RunToNextPoint(time);
    return true;
}

int MoveController::GetSpeedVeheicle() const {
    const ::sb::GetSpeed* lookup = GetSpeed.get();
    // Without a lookup the caller gets speed 0 and no log entry, here and in the two forwards
    // below.
    return lookup ? lookup->GetSpeedVeheicle() : 0;
}

int MoveController::GetSpeedVeheicle(int vehicle) const {
    const ::sb::GetSpeed* lookup = GetSpeed.get();
    return lookup ? lookup->GetSpeedVeheicle(vehicle) : 0;
}

float MoveController::getSpeedVehicle(int path) const {
    const ::sb::GetSpeed* lookup = GetSpeed.get();
    return lookup ? lookup->getSpeedVehicle(path) : 0.0f;
}

// glm::quat takes w first, so this is the identity: no rotation about any axis.
void MoveController::setRotation() { transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }

void MoveController::SetKinematic(bool status) {
    if (eng::RigidBody* b = rb.get()) b->setIsKinematic(status);
}

void MoveController::AddForcePlayer(const glm::vec3& v) {
    if (eng::RigidBody* b = rb.get()) b->AddForce(v);
}

void MoveController::ClearForce() { AddForcePlayer(glm::vec3(0.0f)); }

void MoveController::SetAudio(int id) {
    eng::AudioSource* a = au.get();
    if (!a) return;
    // Stopping comes before the check for the runner, so changing to on foot ends the old engine
    // sound. Without an audio manager the switch is skipped and the previous clip starts again.
    a->Stop();
    a->setVolume(kEngineVolume);
    if (id == VehicleId::Human) return;  // the runner is silent
    if (AudioManager* m = AudioManager::instance) {
        switch (id) {
            case VehicleId::Car:
            case VehicleId::ArmoredCar:
                a->clip = m->Car;
                break;
            case VehicleId::Helicopter:
                a->clip = m->Helicopter;
                break;
            case VehicleId::Paragliding:
                a->clip = m->Wind;
                break;
            case VehicleId::Cano:
                a->clip = m->canoe;
                break;
            case VehicleId::Bike:
                a->clip = m->bicycle;
                break;
            case VehicleId::SnowVehicle:
                a->clip = m->Snow;
                break;
            case VehicleId::Kayak:
                a->clip = m->kaya;
                break;
            case VehicleId::Drilling:
                a->clip = m->Drilling;
                break;
            default:
                break;  // unknown ids keep the clip
        }
    }
    a->Play();
}

}  // namespace sb

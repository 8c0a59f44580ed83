/*
 * Drives one computer racer along its path: set-up, start and pause, speed, jumps, forces and
 * vehicle models. Start obtains the level's paths, puts the follower on path 0 and schedules the
 * pause that holds the bot until Continute resumes it. Speed follows from the pair idVehicle and
 * idPath, which GetSpeedVeheicle looks up in InforPlayer's table and SetTopographics passes on to
 * the speed component. Both AddForceBot forms pause the bot's running tweens before they move it.
 */
#include "game/bots/Bots.h"

#include <algorithm>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/path/PathFollower.h"
#include "engine/path/WaypointPath.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/core/Const.h"
#include "game/core/GroundLine.h"
#include "game/core/PathManagerInLevel.h"
#include "game/core/PoolLevel.h"
#include "game/core/Pref.h"
#include "game/core/Terrain.h"
#include "game/core/VehicleId.h"
#include "game/player/Vehicle.h"
#include "game/race/RacerWatchdog.h"
#include "game/ui/CanvaManagers.h"
#include "game/vehicles/InforPlayer.h"
#include "game/vehicles/MoveParaliding.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

// ---- set-up ---------------------------------------------------------------------------------------------

void Bots::Awake() {
    // Delayed and animation calls reach these by string, so a name changed here must change at its
    // caller too.
    RegisterOperation(Const::MoveToNextPoint, [this] { MoveToNextPoint(); });
    RegisterOperation("PauseBot", [this] { PauseBot(); });
    RegisterOperation("SetList", [this] { SetList(); });
    // The animation relay of the models ends a change through this name.
    RegisterOperation("SetActive", [this] { SetActive(); });
    // The glide of a paraglider change in the air, 0.2 s after the change.
    RegisterOperation("MoveObject", [this] {
        if (::sb::MoveParaliding* m = MoveParaliding.get()) m->MoveObject();
    });
}

void Bots::Start() {
    checkFly = false;
    IsPauseGame = false;
    IsStartGame = false;
    // SetList copies from the start screen, which must exist and have its vehicles chosen once
    // this delay is over.
    Invoke("SetList", kListDelay);
    CurrentLv = Pref::GetLevel();
    idPath = Terrain::Road;
    idVehicle = VehicleId::Human;

    PoolLevel* pool = PoolLevel::Instance;
    // Levels count from 1 and pool slots from 0, so level 1 uses slot 0. Level 0 would give -1,
    // which the range test rejects before the cast to an unsigned index.
    const int slot = CurrentLv - 1;
    if (!pool || slot < 0 || slot >= static_cast<int>(pool->levels.size()) ||
        !pool->levels[static_cast<size_t>(slot)]) {
        eng::Log::Error("Bots " + std::to_string(idBot) +
                        ": the level pool has no path set for template level " + std::to_string(CurrentLv));
    } else {
        // Has to come before the follower is given pathManager[0] below.
        pool->levels[static_cast<size_t>(slot)]->UpdatePath(TargetFinish, pathManager, idBot);
    }
    if (eng::PathFollower* f = sm.get()) {
        f->setPath(pathManager[0]);
        f->StartMove();
    }
    // The bot stands at the start line until the race starts.
    Invoke("PauseBot", kPauseAfterStart);
    if (Vehicle* v = VehicleAt(VehicleId::Human)) v->SetAnimation(3);
}

void Bots::SetList() {
    CanvaManagers* screens = CanvaManagers::ins;
    if (!screens) {
        eng::Log::Error("Bots " + std::to_string(idBot) +
                        ": no start screen to take the level's vehicles from");
        return;
    }
    const std::vector<int>& shown = screens->ListVehicle;
    // Works on a copy, so taking out the helicopter leaves the screen's own list unchanged.
    ListVehicle = shown;
    for (int v : shown) {
        if (v != VehicleId::Helicopter) continue;
        for (auto it = ListVehicle.begin(); it != ListVehicle.end(); ++it)
            if (*it == VehicleId::Helicopter) {
                ListVehicle.erase(it);
                // Erasing invalidates the iterator, so the search ends here. Each helicopter in
                // the source list removes one from the copy: car, helicopter, bike becomes car,
                // bike.
                break;
            }
    }
}

// ---- start, pause, speed ----------------------------------------------------------------------------------

void Bots::Continute() {
    IsStartGame = true;
    eng::PathFollower* f = sm.get();
    // Set before Resume, so the bot moves off at the start speed.
    if (f) f->ChangeSpeed(kStartSpeed);
    if (Vehicle* v = VehicleAt(VehicleId::Human)) v->SetAnimation(0);
    if (f) f->Resume();
}

void Bots::PauseBot() {
    if (eng::PathFollower* f = sm.get()) f->Pause();
}

void Bots::PauseGame() { PauseTween(); }

void Bots::PauseTween() { engine().tweens().PauseTarget(gameObject()); }

// Picks the row by vehicle and the entry by topography. A missing table, an invalid vehicle or a
// topography out of range gives 0, and only the last is logged.
int Bots::GetSpeedVeheicle() const {
    const InforPlayer* info = InforPlayer::Instance;
    if (!info || !VehicleId::IsValid(idVehicle)) return 0;
    const auto& speeds = info->Speeds(idVehicle);
    if (idPath < 0 || idPath >= static_cast<int>(speeds.size())) {
        eng::Log::Error("Bots " + std::to_string(idBot) + ": topography " + std::to_string(idPath) +
                        " has no speed for vehicle " + std::to_string(idVehicle));
        return 0;
    }
    return speeds[static_cast<size_t>(idPath)].speed;
}

// The same lookup with both keys as arguments: it ignores the bot's current vehicle and topography
// and logs nothing.
int Bots::SpeedOn(int vehicle, int topography) {
    const InforPlayer* info = InforPlayer::Instance;
    if (!info || !VehicleId::IsValid(vehicle)) return 0;
    const auto& row = info->Speeds(vehicle);
    if (topography < 0 || topography >= static_cast<int>(row.size())) return 0;
    return row[static_cast<size_t>(topography)].speed;
}

void Bots::SetTopographics(int path) {
    // Stored first, because GetSpeedVeheicle reads idPath; in the other order the speed of the
    // previous section would be applied.
    idPath = path;
    if (::sb::SetSpeed* s = setSpeed.get()) s->SetSpeedNow(GetSpeedVeheicle());
}

void Bots::SetTopoAndBot(int path) {
    SetTopographics(path);
    ProccessBot(path);
}

int Bots::GetSpeedcanoBot(int path) {
    SetTopographics(path);
    ProccessBot(path);
    // Looked up after ProccessBot, so if that changes the vehicle or section the result is for the
    // new one.
    return GetSpeedVeheicle();
}

// ---- jumps, forces, balloons, locks
// ------------------------------------------------------------------------

void Bots::AddForceBot(const glm::vec3& a, float ag1, int ag2, float ag3, eng::Ease eas) {
    // A tween still running would compete with the jump for the same transform.
    PauseTween();
    // A jump ends on the ground, never inside it: a hop's point a few units ahead lies under the surface of
    // steep stairs there, and the bot would end in them and drop through.
    glm::vec3 to = a;
    // Only the height is raised: with a target at y 1 and the path at y 3 there, the jump ends at
    // y 3, while a target at y 5 stays at 5.
    if (const eng::WaypointPath* main = pathManager[0])
        to.y = std::max(to.y, RacerWatchdog::PathHeightAt(*main, to.z));
    // The callback may run after the bot is gone, so it holds a handle instead of this and then
    // does nothing.
    eng::Handle<Bots> self(this);
    eng::Tweens::Jump(transform(), to, ag1, ag2, ag3).SetEase(eas).OnComplete([self] {
        if (Bots* b = self.get()) b->LandAtFeet();
    });
}

void Bots::LandAtFeet() {
    // Come down on ground it was touching all along (the slope it jumped from), the jump gets no new contact
    // to land it: the line at its feet does, or it would stand jumping until the watchdog came.
    if (!checkFly || checkColliderLine || idVehicle == VehicleId::Helicopter) return;
    // A glide still playing keeps the bot in the air, and landing here would cut it short.
    if (const ::sb::MoveParaliding* glide = MoveParaliding.get(); glide && glide->tw.IsPlaying()) return;
    float surface = transform().position().y;
    if (eng::GameObject* ground =
            GroundLine::AtFeet(engine().physics(), transform().position(), kLandProbe, kLandProbe, &surface))
        Landing(*ground);
}

// Unlike the jump overload, this pushes the rigid body and sets no end point.
void Bots::AddForceBot(const glm::vec3& a) {
    PauseTween();
    AddForcePlayer(a);
}

void Bots::AddForcePlayer(const glm::vec3& v) {
    if (eng::RigidBody* b = body.get()) b->AddForce(v);
}

void Bots::StartBallon(const glm::vec3& a, float time) {
    (void)a;
    StartRoutine(Balloon(time));
}

// Pauses the tweens and raises checkBalloon, then waits without blocking the frame before sending
// the bot on to its next point.
eng::Routine Bots::Balloon(float time) {
    PauseTween();
    checkBalloon = true;
    co_await eng::WaitForSeconds(time);
    MoveToNextPoint();
}

// The scalar part comes first in this constructor, so this is the identity: no rotation at all.
void Bots::setRotation() { transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }

void Bots::LockRotationX() {
    if (eng::PathFollower* f = sm.get()) {
        // All three locks are written, so one left on by LockRotationY does not stay active beside
        // this one.
        f->lockRotationX = true;
        f->lockRotationY = false;
        f->lockRotationZ = false;
        // Turning round twice makes the running movement take the new lock and keeps its direction.
        f->Reverse();
        f->Reverse();
    }
}

void Bots::LockRotationY() {
    if (eng::PathFollower* f = sm.get()) {
        f->lockRotationX = false;
        f->lockRotationY = true;
        f->lockRotationZ = false;
        // Reversed in a pair as in LockRotationX; a single call would leave the bot running
        // backwards.
        f->Reverse();
        f->Reverse();
    }
}

void Bots::SetKinematic(bool kinematic) {
    if (eng::RigidBody* b = body.get()) b->setIsKinematic(kinematic);
}

// ---- models
// -------------------------------------------------------------------------------------------------

Vehicle* Bots::VehicleAt(int id) const {
    // Tested before the id is used as an array index. An invalid id returns quietly, while a valid
    // id with an empty slot is logged.
    if (!VehicleId::IsValid(id)) return nullptr;
    Vehicle* v = vehicles[static_cast<size_t>(id)].get();
    if (!v)
        eng::Log::Error("Bots " + std::to_string(idBot) + ": no vehicle model " + std::to_string(id) +
                        " (field vehicles)");
    return v;
}

void Bots::ShowModel(int id, bool show) const {
    // Switches the whole model object, and with it the vehicle component that answers the trigger
    // zones.
    if (Vehicle* v = VehicleAt(id)) v->gameObject().SetActive(show);
}

}  // namespace sb

#include "game/bots/Bots.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/path/PathFollower.h"
#include "engine/path/WaypointPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/core/Const.h"
#include "game/core/PathManagerInLevel.h"
#include "game/core/PoolLevel.h"
#include "game/core/Pref.h"
#include "game/core/Terrain.h"
#include "game/core/VehicleId.h"
#include "game/core/ZoneNames.h"
#include "game/player/ProccessAxis.h"
#include "game/player/Vehicle.h"
#include "game/race/EffectsManager.h"
#include "game/race/RacerWatchdog.h"
#include "game/ui/CanvaManagers.h"
#include "game/vehicles/InforPlayer.h"
#include "game/vehicles/MoveCano.h"
#include "game/vehicles/MoveParaliding.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

namespace {

bool In(int v, std::initializer_list<int> set) {
    for (int s : set)
        if (s == v) return true;
    return false;
}

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------------------

void Bots::Awake() {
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
    Invoke("SetList", kListDelay);
    CurrentLv = Pref::GetLevel();
    idPath = Terrain::Road;
    idVehicle = VehicleId::Human;

    PoolLevel* pool = PoolLevel::Instance;
    const int slot = CurrentLv - 1;
    if (!pool || slot < 0 || slot >= static_cast<int>(pool->levels.size()) ||
        !pool->levels[static_cast<size_t>(slot)]) {
        eng::Log::Error("Bots " + std::to_string(idBot) +
                        ": the level pool has no path set for template level " + std::to_string(CurrentLv));
    } else {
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
    ListVehicle = shown;
    for (int v : shown) {
        if (v != VehicleId::Helicopter) continue;
        for (auto it = ListVehicle.begin(); it != ListVehicle.end(); ++it)
            if (*it == VehicleId::Helicopter) {
                ListVehicle.erase(it);
                break;
            }
    }
}

// ---- start, pause, speed ----------------------------------------------------------------------------------

void Bots::Continute() {
    IsStartGame = true;
    eng::PathFollower* f = sm.get();
    if (f) f->ChangeSpeed(kStartSpeed);
    if (Vehicle* v = VehicleAt(VehicleId::Human)) v->SetAnimation(0);
    if (f) f->Resume();
}

void Bots::PauseBot() {
    if (eng::PathFollower* f = sm.get()) f->Pause();
}

void Bots::PauseGame() { PauseTween(); }

void Bots::PauseTween() { engine().tweens().PauseTarget(gameObject()); }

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

void Bots::SetTopographics(int path) {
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
    return GetSpeedVeheicle();
}

// ---- paths and markers ------------------------------------------------------------------------------------

void Bots::SetPathManager(int idPathManager, bool checkFly_, bool checkStart, bool MotoPath) {
    PauseTween();
    if (idPathManager < 0 || idPathManager >= kPathSlots) {
        eng::Log::Error("Bots " + std::to_string(idBot) + ": path slot " + std::to_string(idPathManager) +
                        " does not exist (0..4)");
        return;
    }
    if (eng::PathFollower* f = sm.get()) {
        f->setPath(pathManager[static_cast<size_t>(idPathManager)]);
        f->moveToPath = MotoPath;
        if (checkStart) f->StartMove();
    }
    if (!checkFly) checkFly = checkFly_;
}

glm::vec3 Bots::LanePoint(const eng::GameObject& marker) const {
    const glm::vec3 m = marker.transform().position();
    return glm::vec3(transform().position().x, m.y, m.z);
}

eng::GameObject* Bots::NextPointPos() const {
    const glm::vec3 here = transform().position();
    const std::vector<eng::BoxCollider*> found = engine().physics().OverlapSphere(
        here + glm::vec3(0.0f, 0.0f, 1.0f), kMarkerSphere, static_cast<uint32_t>(layer));
    float best = kMarkerReach;
    eng::GameObject* marker = nullptr;
    for (eng::BoxCollider* c : found) {
        eng::GameObject& o = c->gameObject();
        if (!(o.transform().position().z > here.z)) continue;
        if (o.name().empty() || o.name()[0] != Const::W[0]) continue;
        const float d = glm::distance(LanePoint(o), here);
        if (d < best) {
            best = d;
            marker = &o;
        }
    }
    return marker;
}

int Bots::NextPointIndex(const eng::GameObject& target) const {
    const std::string& name = target.name();
    const size_t dot = name.find('.');
    int index = -1;
    const char* first = name.data() + (name.empty() ? 0 : 1);
    const char* last = name.data() + (dot == std::string::npos ? name.size() : dot);
    auto [end, ec] = std::from_chars(first, last, index);
    if (ec != std::errc() || end != last || name.size() < 2) {
        eng::Log::Error("Bots " + std::to_string(idBot) + ": marker \"" + name +
                        "\" has no waypoint index between \"W\" and \".\"");
        return -1;
    }
    return index;
}

void Bots::MoveToNextPoint() {
    eng::GameObject* marker = NextPointPos();
    const int speed = GetSpeedVeheicle();
    if (speed <= 0) {
        // The vehicle cannot go on here: the bot stands blocked, so that its next change into the runner
        // brings it back to the path.
        checkCar = true;
        return;
    }
    if (!marker) return;
    const glm::vec3 target = LanePoint(*marker);
    const float d = glm::distance(transform().position(), target);
    const int CurrentPoint = NextPointIndex(*marker);
    if (CurrentPoint < 0) return;
    if (::sb::SetSpeed* s = setSpeed.get()) s->SetSpeedBotNow(speed);
    eng::Handle<Bots> self(this);
    TweenMoveTo = eng::Tweens::Move(transform(), target, d / static_cast<float>(speed))
                      .SetEase(eng::Ease::Linear)
                      .OnComplete([self, CurrentPoint] {
                          Bots* b = self.get();
                          if (!b) return;
                          b->TweenMoveTo = {};
                          eng::PathFollower* f = b->sm.get();
                          ::sb::SetSpeed* s = b->setSpeed.get();
                          if (f && s) {
                              if (s->GetSpeed() != 0) {
                                  f->startPoint = CurrentPoint;
                                  f->StartMove();
                              } else {
                                  // Placed on the path at the marker, standing.
                                  s->SetSpeedBotNow(1);
                                  f->startPoint = CurrentPoint;
                                  f->StartMove();
                                  s->SetSpeedBotNow(0);
                              }
                          }
                          b->checkBalloon = false;
                      });
}

bool Bots::SetCheckFly(int path) {
    if (!checkFly) return false;
    SetKinematic(false);
    SetTopographics(path);
    MoveToNextPoint();
    return true;
}

// ---- jumps, forces, balloons, locks
// ------------------------------------------------------------------------

void Bots::AddForceBot(const glm::vec3& a, float ag1, int ag2, float ag3, eng::Ease eas) {
    PauseTween();
    eng::Tweens::Jump(transform(), a, ag1, ag2, ag3).SetEase(eas);
}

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

eng::Routine Bots::Balloon(float time) {
    PauseTween();
    checkBalloon = true;
    co_await eng::WaitForSeconds(time);
    MoveToNextPoint();
}

void Bots::SetRock(bool status) {
    isRock = status;
    if (status) ProccessBot(idPath);
}

void Bots::setRotation() { transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }

void Bots::LockRotationX() {
    if (eng::PathFollower* f = sm.get()) {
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
        f->Reverse();
        f->Reverse();
    }
}

void Bots::SetKinematic(bool kinematic) {
    if (eng::RigidBody* b = body.get()) b->setIsKinematic(kinematic);
}

// ---- contacts of the root body
// -----------------------------------------------------------------------------

void Bots::OnTriggerEnter(eng::GameObject& other) {
    if (other.CompareTag(Const::Win)) {
        Finish();
    } else if (other.CompareTag(Const::Lake)) {
        PosCano = other.transform().position();
    } else if (other.CompareTag(Const::wall)) {
        if (idVehicle == VehicleId::Helicopter && !ColliderWall) StartRoutine(FlyHelicopter(other, 2, 0.0f));
    }
}

void Bots::OnTriggerExit(eng::GameObject& other) {
    if (other.CompareTag(Const::wall)) ColliderWall = false;
    if (other.CompareTag(Const::Lake)) PosCano = glm::vec3(0.0f);
}

void Bots::OnCollisionEnter(eng::GameObject& other) {
    if (!other.CompareTag(Const::line)) return;
    if (checkFly && !checkColliderLine) {
        Landing(other);
    } else {
        HelicopterLanding();
    }
}

void Bots::Finish() {
    StopAllRoutines();
    IsPauseGame = true;
    ProccessMove(VehicleId::Human, Terrain::Road);
    Pref::SetCountWin();
    const int place = Pref::GetCountWin();
    Pref::SetWin(place, idBot);
}

void Bots::Landing(eng::GameObject& line) {
    const std::optional<int> topography = ZoneNames::TwoDigitsAfter(line.name(), Const::P[0]);
    if (!topography) {
        eng::Log::Error("Bots " + std::to_string(idBot) + ": landing line \"" + line.name() +
                        "\" has no two digits after its \"P\"");
        return;
    }
    SetTopographics(*topography);
    SetPathManager(0, false, false, false);
    MoveToNextPoint();
    checkFly = false;
    if (::sb::ProccessAxis* axis = ProccessAxis.get()) axis->SetRotation(idVehicle, oldVehicle, false);
}

void Bots::HelicopterLanding() {
    if (oldVehicle != VehicleId::Helicopter || !checkColliderLine || VehicleId::IsBoat(idVehicle)) return;
    TweenMove.Pause();
    SetKinematic(false);
    Invoke(Const::MoveToNextPoint, 0.1f);
    checkFly = false;
    checkColliderLine = false;
}

// ---- vehicle choice
// ----------------------------------------------------------------------------------------

void Bots::ProccessBot(int idTopo) {
    failedHere_.clear();
    // A vehicle that cannot move on this section has failed here already.
    if (GetSpeedVeheicle() <= 0) failedHere_.push_back(idVehicle);
    StartChoice(idTopo);
}

void Bots::StartChoice(int idTopo) {
    lastChoiceAt_ = engine().time().time();
    StopAllRoutines();
    const int chosen = Terrain::IsHelicopterOnly(idTopo) ? VehicleId::Helicopter : RandomVehicle(ListVehicle);
    // A pool with nothing but the current vehicle: the bot keeps it until its next choice.
    if (chosen < 0) return;
    StartRoutine(ChangeVehicleBot(chosen, idPath));
}

bool Bots::FailedHere(int vehicle) const {
    for (int v : failedHere_)
        if (v == vehicle) return true;
    return false;
}

int Bots::RandomVehicle(const std::vector<int>& a) const {
    bool other = false, untried = false;
    for (int v : a) {
        other = other || v != idVehicle;
        untried = untried || (v != idVehicle && !FailedHere(v));
    }
    if (!other) return -1;
    // A vehicle that has just stood where the bot stands would stand there again: while another is left,
    // it is not drawn (else a blocked bot could keep swapping between two vehicles that cannot go on).
    for (;;) {
        const int v = a[static_cast<size_t>(Const::RandomInt2(0, static_cast<int>(a.size())))];
        if (v != idVehicle && (!untried || !FailedHere(v))) return v;
    }
}

eng::Routine Bots::ChangeVehicleBot(int idPlay, int path) {
    if (idPlay == idVehicle) co_await eng::NextFrame();
    const float wait = idVehicle == VehicleId::Helicopter ? Const::RandomInt(kHeliChoiceMin, kHeliChoiceMax)
                                                          : Const::RandomInt(kChoiceMin, kChoiceMax);
    co_await eng::WaitForSeconds(wait);
    ProccessMove(idPlay, path);
}

void Bots::ProccessMove(int player, int path) {
    setRotation();
    const bool keepsPace = In(idPath, {Terrain::Stairs, Terrain::Chasm, Terrain::Cliff, Terrain::Stones,
                                       Terrain::Trail, Terrain::Wall, Terrain::Sea});
    if (GetSpeedVeheicle() != 0 && !keepsPace && player != VehicleId::Helicopter &&
        !VehicleId::IsBoat(player))
        if (::sb::SetSpeed* s = setSpeed.get()) s->SetSpeedBot(kDipSpeed);
    Proccess(player);
    // A runner climbing a cliff gains little z, so its change on a cliff is not checked; any other vehicle
    // stands at a cliff and is checked, or a draw that cannot climb would stand there for good.
    const bool climbing = path == Terrain::Cliff && player == VehicleId::Human;
    if (player != VehicleId::Helicopter && !climbing && !IsPauseGame) StartRoutine(CheckMove(path));
}

void Bots::Proccess(int player) {
    checkConvert = true;
    Delta = player;
    if (Vehicle* v = VehicleAt(idVehicle)) v->SetAnimation(1);
}

eng::Routine Bots::CheckMove(int path) {
    co_await eng::WaitForSeconds(kCheckWait);
    const float from = transform().position().z;
    co_await eng::WaitForSeconds(kCheckWindow);
    if (transform().position().z - from < kCheckDistance) {
        if (!FailedHere(idVehicle)) failedHere_.push_back(idVehicle);
        StartChoice(path);
    }
}

// ---- completing a change
// -----------------------------------------------------------------------------------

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

    switch (idVehicle) {
        case VehicleId::Human:
            if (speed) speed->SetSpeedBotNow(GetSpeedVeheicle());
            if (checkCar) {
                if (f) f->Pause();
                Invoke(Const::MoveToNextPoint, 0.81f);
                checkCar = false;
            }
            break;
        case VehicleId::Car:
        case VehicleId::Drilling:
            ProccessCar(idPath);
            break;
        case VehicleId::Helicopter:
            PauseTween();
            ProccessHelicopter();
            break;
        case VehicleId::Paragliding:
            if (speed) speed->SetSpeedNow(GetSpeedVeheicle());
            break;
        case VehicleId::Cano:
        case VehicleId::Kayak:
            StartRoutine(ProccessCanoe());
            if (speed) speed->SetSpeedNow(0);
            break;
        case VehicleId::ArmoredCar:
            ProccessArmord_Car(idPath);
            break;
        case VehicleId::Bike:
            StartRoutine(ProccessBike(idPath));
            break;
        case VehicleId::SnowVehicle:
            ProccessSnow(idPath);
            break;
        default:
            eng::Log::Error("Bots " + std::to_string(idBot) + ": no vehicle " + std::to_string(idVehicle));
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

    if (oldVehicle == VehicleId::Helicopter) {
        if (f) f->Pause();
        PauseTween();
        TweenMove = eng::Tweens::Move(transform(), transform().position() + kGlideDown, kGlideDownTime)
                        .SetEase(eng::Ease::Linear);
    } else if (Delta == VehicleId::Helicopter) {
        checkFly = true;
        SetKinematic(true);
    } else if (checkColliderLine) {
        checkColliderLine = false;
        checkFly = false;
        MoveToNextPoint();
    }

    if (checkBalloon) MoveToNextPoint();

    if (VehicleId::IsBoat(Delta) && Terrain::IsWater(idPath) && PosCano != glm::vec3(0.0f)) {
        SetKinematic(true);
        if (f) f->Pause();
        checkCano = true;
        if (cano) cano->MoveCanoToTarget(PosCano, GetSpeedVeheicle(), !isRock);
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

void Bots::ProccessCar(int path) {
    if (path == Terrain::Stairs || path == Terrain::Trail) {
        if (eng::PathFollower* f = sm.get()) f->Pause();
        checkCar = true;
        return;
    }
    if (::sb::SetSpeed* s = setSpeed.get()) s->SetSpeedBotNow(GetSpeedVeheicle());
}

void Bots::ProccessArmord_Car(int path) {
    ::sb::SetSpeed* s = setSpeed.get();
    if (path == Terrain::Stairs || path == Terrain::Trail) {
        if (eng::PathFollower* f = sm.get()) f->Pause();
        checkCar = true;
        if (s) s->SetSpeedBotNow(0);
        return;
    }
    if (s) s->SetSpeedBotNow(GetSpeedVeheicle());
}

void Bots::ProccessSnow(int path) { ProccessArmord_Car(path); }

eng::Routine Bots::ProccessBike(int path) {
    (void)path;  // the step reads the bot's topography as it is now
    if (::sb::SetSpeed* s = setSpeed.get()) s->SetSpeedBotNow(GetSpeedVeheicle());
    if (checkCar && In(idPath, {Terrain::Lake, Terrain::Meadow, Terrain::Ramp, Terrain::Trail})) {
        if (::sb::ProccessAxis* axis = ProccessAxis.get()) axis->LockRotation("y", "z");
        if (eng::PathFollower* f = sm.get()) f->Pause();
        Invoke(Const::MoveToNextPoint, 1.1f);
        co_return;
    }
    if (In(idPath, {Terrain::Stairs, Terrain::Chasm, Terrain::Cliff, Terrain::Stones})) {
        if (eng::PathFollower* f = sm.get()) f->Pause();
        checkCar = true;
        if (::sb::SetSpeed* s = setSpeed.get()) s->SetSpeedBotNow(0);
        co_return;
    }
    co_await eng::WaitForSeconds(1.0f);
    if (In(idPath, {Terrain::Stairs, Terrain::Chasm, Terrain::Cliff, Terrain::Stones, Terrain::Wall})) {
        checkCar = true;
        if (::sb::SetSpeed* s = setSpeed.get()) s->SetSpeedBotNow(0);
    }
}

eng::Routine Bots::ProccessCanoe() {
    if (In(idPath, {Terrain::Stairs, Terrain::Stones, Terrain::Trail})) {
        if (eng::PathFollower* f = sm.get()) f->Pause();
        checkCar = true;
        if (::sb::SetSpeed* s = setSpeed.get()) s->SetSpeedBotNow(0);
    }
    co_return;
}

bool Bots::LakeCrossed() const {
    const ::sb::MoveCano* cano = MoveCano.get();
    return cano && !cano->tw.IsActive();
}

float Bots::FinishZ() const {
    if (!TargetFinish) {
        eng::Log::Error("Bots " + std::to_string(idBot) + ": no finish marker (field TargetFinish)");
        return transform().position().z;
    }
    return TargetFinish->position().z;
}

void Bots::ProccessHelicopter() {
    if (eng::PathFollower* f = sm.get()) f->Pause();
    glm::vec3 p = transform().position();
    const float finishZ = FinishZ();
    // Taken below the track (a chasm floor): the flight starts from the track's surface above, or it
    // would cruise under the ground ahead.
    if (const eng::WaypointPath* main = pathManager[0]) {
        const float surface = RacerWatchdog::PathHeightAt(*main, p.z);
        if (p.y < surface - kTakeOffBelow) p.y = surface;
    }
    const float t = std::fabs(p.z - finishZ) * kFlightTimePerUnit;
    checkColliderLine = true;
    eng::Transform* tr = &transform();
    eng::Handle<Bots> self(this);
    eng::Tweens::Move(*tr, p + kTakeOff, kTakeOffTime)
        .SetEase(eng::Ease::Linear)
        .OnComplete([self, tr, p, t, finishZ] {
            if (!self.get()) return;
            // Second leg on the tweening library's default ease.
            eng::Tweens::Move(*tr, glm::vec3(p.x, p.y, p.z + finishZ), t);
        });
}

eng::Routine Bots::FlyHelicopter(eng::GameObject& other, int index, float x) {
    (void)x;
    eng::Handle<eng::GameObject> wallObject(&other);
    ColliderWall = true;
    co_await eng::WaitForSeconds(kWallDelay);
    eng::GameObject* wall = wallObject.get();
    if (!wall) co_return;
    const glm::vec3 w = wall->transform().position();
    PauseTween();
    const glm::vec3 p = transform().position();
    const float finishZ = FinishZ();
    const int speed = GetSpeedVeheicle();
    // Without a helicopter speed on this section the second leg falls back to the climb speed.
    const float t = std::fabs(p.z - finishZ) / static_cast<float>(speed > 0 ? speed : kClimbSpeed);
    const float d = glm::distance(p, w);
    eng::Transform* tr = &transform();
    eng::Handle<Bots> self(this);
    eng::Tweens::Move(*tr, glm::vec3(p.x, w.y, p.z), d / kClimbSpeed)
        .SetEase(eng::Ease::Linear)
        .OnComplete([self, tr, p, t, index] {
            Bots* b = self.get();
            if (!b) return;
            eng::Tweens::Move(*tr, glm::vec3(p.x, p.y, b->FinishZ()), t * static_cast<float>(index))
                .SetEase(eng::Ease::Linear);
        });
}

// ---- models
// -------------------------------------------------------------------------------------------------

Vehicle* Bots::VehicleAt(int id) const {
    if (!VehicleId::IsValid(id)) return nullptr;
    Vehicle* v = vehicles[static_cast<size_t>(id)].get();
    if (!v)
        eng::Log::Error("Bots " + std::to_string(idBot) + ": no vehicle model " + std::to_string(id) +
                        " (field vehicles)");
    return v;
}

void Bots::ShowModel(int id, bool show) const {
    if (Vehicle* v = VehicleAt(id)) v->gameObject().SetActive(show);
}

}  // namespace sb

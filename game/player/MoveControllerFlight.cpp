// MoveController: manoeuvres off the waypoint path: the helicopter's take-off, wall climbs and descent,
// jumps and straight moves, the balloon knock-back and the lake start of the water vehicles.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/path/PathFollower.h"
#include "engine/path/WaypointPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/core/Const.h"
#include "game/core/GroundLine.h"
#include "game/core/Pref.h"
#include "game/core/Terrain.h"
#include "game/core/VehicleId.h"
#include "game/core/ZoneNames.h"
#include "game/player/MoveController.h"
#include "game/race/RacerWatchdog.h"
#include "game/vehicles/GetSpeed.h"
#include "game/vehicles/MoveCano.h"
#include "game/vehicles/MoveParaliding.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

namespace {

// Flight speed of the helicopter manoeuvres on the climbs (the on-foot cliff entry) and after a wall
// (the on-foot road entry).
constexpr int kClimbSpeedEntry = Terrain::Cliff;
constexpr int kCruiseSpeedEntry = Terrain::Road;

// Seconds to cover `distance` at `speed`; a speed that is not above 0 is a speed table error: logged, 0 s.
float FlightTime(float distance, float speed, int entry) {
    if (speed > 0) return distance / speed;
    eng::Log::Error("MoveController: the helicopter's flight speed (on-foot speed of topography " +
                    std::to_string(entry) + ") is " + std::to_string(speed) + "; it must be above 0");
    return 0.0f;
}

}  // namespace

float MoveController::HighestSurfaceAhead(float z, float to) const {
    const eng::WaypointPath* main = pathManagers[0];
    if (!main || main->Count() == 0) return -std::numeric_limits<float>::infinity();
    float top = std::max(RacerWatchdog::PathHeightAt(*main, z), RacerWatchdog::PathHeightAt(*main, to));
    for (int i = 0; i < main->Count(); ++i)
        if (const glm::vec3 q = main->Point(i); q.z > z && q.z < to) top = std::max(top, q.y);
    return top;
}

eng::Routine MoveController::ProccessHelicopter() {
    if (::sb::SetSpeed* s = SetSpeed.get()) s->SetSpeedNow(0);
    if (eng::PathFollower* f = sm.get()) f->Pause();
    Pref::SetOldTopographicPref(Pref::GetTopographicPref());
    Pref::SetTopographicPref(Terrain::Road);

    // Taken below the track (a chasm floor), the flight starts from the track's surface above; taken below
    // a bank within the first leg's reach (deep water), it first climbs straight up to the bank's height,
    // or the first leg would go through it.
    const glm::vec3 from = transform().position();
    glm::vec3 p = from;
    const eng::WaypointPath* main = pathManagers[0];
    if (main) {
        const float surface = RacerWatchdog::PathHeightAt(*main, p.z);
        if (p.y < surface - kTakeOffBelow) p.y = surface;
    }
    const float bank = HighestSurfaceAhead(p.z, p.z + kTakeOffLeg.z + kTakeOffReach);
    const bool climb = main && p.y < bank - kTakeOffBelow;
    if (climb) p.y = bank;
    const float leg1 =
        FlightTime(glm::length(kTakeOffLeg), getSpeedVehicle(kClimbSpeedEntry), kClimbSpeedEntry);
    HelicopterFlyUp = false;
    eng::Handle<MoveController> self(this);
    auto startLeg1 = [self, p, leg1] {
        MoveController* m = self.get();
        if (!m) return;
        m->tweenMoveHeliopter1 =
            eng::Tweens::Move(m->transform(), p + kTakeOffLeg, leg1)
                .SetEase(eng::Ease::Linear)
                .OnComplete([self, p] {
                    MoveController* m = self.get();
                    if (!m) return;
                    if (!m->TargetFinish) {
                        eng::Log::Error("MoveController: no finish point (field TargetFinish)");
                        return;
                    }
                    const float finishZ = m->TargetFinish->position().z;
                    const float z = m->transform().position().z;
                    m->tweenMoveHeliopter2 = eng::Tweens::Move(m->transform(), glm::vec3(p.x, p.y, finishZ),
                                                               std::abs(z - finishZ) / kTakeOffCruise)
                                                 .SetEase(eng::Ease::Linear);
                });
    };
    if (climb) {
        tweenMoveHeliopter1 =
            eng::Tweens::Move(transform(), glm::vec3(from.x, p.y, from.z),
                              FlightTime(p.y - from.y, getSpeedVehicle(kClimbSpeedEntry), kClimbSpeedEntry))
                .SetEase(eng::Ease::Linear)
                .OnComplete(startLeg1);
    } else {
        startLeg1();
    }

    co_await eng::WaitForSeconds(kTakeOffSettle);
    if (::sb::MoveParaliding* glide = MoveParaliding.get()) glide->isFly = true;
    checkHelicopter = true;
    checkColliderLine = true;
}

void MoveController::SetWallHelicopter(bool status, eng::GameObject& other) {
    StopAll();
    ColliderWall = true;
    StartRoutine(FlyHelicopter(eng::Handle<eng::GameObject>(&other), 0, eng::Ease::Linear, !status));
}

eng::Routine MoveController::FlyHelicopter(eng::Handle<eng::GameObject> other, int index, eng::Ease eas,
                                           bool Check) {
    (void)index;
    (void)eas;
    co_await eng::WaitForSeconds(kClimbDelay);
    HelicopterFlyUp = true;
    eng::GameObject* wall = other.get();
    if (!wall) co_return;  // the wall went with its level
    const glm::vec3 s = transform().position();
    const glm::vec3 w = wall->transform().position();
    // Up to the wall's height; onto the wall (its z) only for a wall whose name ends in "W".
    const glm::vec3 target(s.x, w.y, Check ? s.z : w.z);
    PauseTween();
    eng::Handle<MoveController> self(this);
    eng::Tweens::Move(
        transform(), target,
        FlightTime(glm::distance(s, target), getSpeedVehicle(kClimbSpeedEntry), kClimbSpeedEntry))
        .SetEase(eng::Ease::Linear)
        .OnComplete([self, s] {
            MoveController* m = self.get();
            if (!m) return;
            m->HelicopterFlyUp = false;
            if (!m->TargetFinish) {
                eng::Log::Error("MoveController: no finish point (field TargetFinish)");
                return;
            }
            const glm::vec3 at = m->transform().position();
            const glm::vec3 finish = m->TargetFinish->position();
            eng::Tweens::Move(m->transform(), glm::vec3(s.x, at.y, finish.z),
                              FlightTime(glm::distance(at, finish), m->getSpeedVehicle(kCruiseSpeedEntry),
                                         kCruiseSpeedEntry))
                .SetEase(eng::Ease::Linear);
        });
    ColliderWall = true;
}

void MoveController::HelicopterMoveDown() {
    if (HelicopterFlyUp) {
        SetKinematic(false);  // in the middle of a climb gravity takes the racer down
        return;
    }
    descentPastEdge_ = false;
    TweenMove = eng::Tweens::Move(transform(), transform().position() + kDescent, kDescentTime)
                    .SetEase(eng::Ease::Linear);
    // Left on the ground (the take-off's second leg ends at the take-off height): no contact will start,
    // so the landing line underfoot lands the racer now. The flight keeps the take-off height even where
    // the ground rose since the take-off (stairs before the finish): then the feet are inside the line's
    // box, and that line lands the racer.
    float surface = 0.0f;
    if (eng::GameObject* ground = LineAtFeet(kGroundProbe, kGroundProbe, &surface)) OnCollisionEnter(*ground);
}

eng::GameObject* MoveController::LineAtFeet(float above, float below, float* surfaceY) const {
    return GroundLine::AtFeet(engine().physics(), transform().position(), above, below, surfaceY);
}

bool MoveController::PastLineEnd(const eng::GameObject& line) const {
    const eng::BoxCollider* c = Collider.get();
    const float half = c ? c->size().z * 0.5f : 0.0f;
    const glm::vec3 feet = transform().position();
    auto over = [&](float dz) {
        float top = 0.0f;
        return GroundLine::AtFeet(engine().physics(), feet + glm::vec3(0.0f, 0.0f, dz), kLandProbe,
                                  kLandProbe, &top) == &line;
    };
    return !over(0.0f) && !over(half) && over(-half);
}

void MoveController::LateUpdate() {
    HoldWhereStanding();
    LandWhereJumpEnded();
    // The descent's tween carries a free body: gravity's speed must not pile up under it meanwhile, or
    // the body, let go where the descent ends (over a deep chasm), dives through the ground below.
    if (eng::RigidBody* body = rb.get(); body && !body->isKinematic() && TweenMove.IsPlaying())
        if (const glm::vec3 v = body->velocity(); v.y < kDescent.y / kDescentTime)
            body->setVelocity(glm::vec3(v.x, kDescent.y / kDescentTime, v.z));
    // The flight's tweens fly straight lines; where the ground rises above them (stairs, a cliff, a bank
    // after the take-off) the helicopter is carried over it: a flight never cruises below the track.
    if (shownVehicle == VehicleId::Helicopter && !HelicopterFlyUp && !TweenMove.IsPlaying() &&
        engine().tweens().IsTweening(gameObject(), true))
        if (const eng::WaypointPath* main = pathManagers[0]) {
            glm::vec3 p = transform().position();
            const float surface = RacerWatchdog::PathHeightAt(*main, p.z);
            if (p.y < surface - kTakeOffBelow) {
                p.y = surface;
                transform().setPosition(p);
            }
        }
    ::sb::MoveParaliding* glide = MoveParaliding.get();
    const bool gliding = glide && glide->tw.IsPlaying();
    // A free body is stopped by the ground, and its contact lands it (OnCollisionEnter), unless a change
    // has already given up waiting for that landing: then the descent ends on the first ground below
    // anyway, instead of going on through it.
    const bool descending =
        TweenMove.IsPlaying() && rb && (rb->isKinematic() || !checkColliderLine || descentPastEdge_);
    // Gone under the track's surface (through a bank or the side of a slope, where no ground top was
    // crossed and no contact comes): the ground above the feet is landed on, instead of going on under
    // the track.
    float surface = transform().position().y;
    float under = 0.0f;
    bool inBlock = false;
    if (const eng::WaypointPath* main = pathManagers[0]; main && (gliding || TweenMove.IsPlaying())) {
        const float path = RacerWatchdog::PathHeightAt(*main, transform().position().z);
        under = path - surface;
        // A descent that runs into a wall's block (ground standing above the track's surface) from its
        // side lands on the block's top: left inside it, the body is pushed out through the ground under it.
        float block = path;
        if (TweenMove.IsPlaying() && LineAtFeet(kWallBlockProbe, 0.0f, &block) &&
            block > std::max(path, surface) + kTakeOffBelow) {
            under = block - surface;
            inBlock = true;
        }
    }
    if (!gliding && !descending && !inBlock && under <= kLandProbe) return;
    const float above = std::max(kLandProbe, under + kLandProbe);
    eng::GameObject* ground = LineAtFeet(above, 0.0f, &surface);
    if (!ground) return;
    glm::vec3 p = transform().position();
    p.y = surface;
    transform().setPosition(p);
    if (gliding) {
        // As the paraglider lands on a landing zone, and as any contact with a line ends a glide.
        glide->PauseTween();
        glide->isFly = false;
        const std::optional<int> id = ZoneNames::TwoDigitsAfter(ground->name(), 'P');
        if (!id) {
            eng::Log::Error("MoveController: landing line \"" + ground->name() +
                            "\" has no two-digit topography after its \"P\"");
            return;
        }
        SetParadingColLine(*id);
    } else {
        TweenMove.Pause();
        OnCollisionEnter(*ground);
    }
}

void MoveController::StopAll() {
    tweenMoveHeliopter1.Kill();
    tweenMoveHeliopter2.Kill();
}

void MoveController::SetJump(const glm::vec3& a, float ag1, int ag2, float ag3, eng::Ease eas,
                             std::function<void()> ac) {
    PauseGame();
    PauseTween();
    if (::sb::MoveParaliding* glide = MoveParaliding.get()) glide->isFly = true;
    checkFly = true;
    // A hop on steep stairs aims at a point inside the steps ahead: it ends on them instead.
    glm::vec3 to = a;
    if (const eng::WaypointPath* main = pathManagers[0]; main && main->Count() > 0)
        if (const float surface = RacerWatchdog::PathHeightAt(*main, to.z); to.y < surface - kJumpIntoGround)
            to.y = surface;
    eng::TweenHandle jump = eng::Tweens::Jump(transform(), to, ag1, ag2, ag3).SetEase(eas);
    if (ac) jump.OnComplete(std::move(ac));
}

void MoveController::StartParading(const glm::vec3& a, float time, float ag1, int ag2, float ag3,
                                   std::function<void()> ac) {
    StartRoutine(JumpThenFly(transform().position() + a, time, ag1, ag2, ag3, std::move(ac)));
}

eng::Routine MoveController::JumpThenFly(glm::vec3 target, float time, float ag1, int ag2, float ag3,
                                         std::function<void()> ac) {
    SetJump(target, ag1, ag2, ag3, eng::Ease::Linear, std::move(ac));
    co_await eng::WaitForSeconds(time);
    checkFly = true;
}

void MoveController::Startmove(const glm::vec3& a, float time, std::function<void()> ac) {
    StartRoutine(MoveThenFly(transform().position() + a, time, std::move(ac)));
}

eng::Routine MoveController::MoveThenFly(glm::vec3 target, float time, std::function<void()> ac) {
    PauseGame();
    PauseTween();
    eng::TweenHandle move =
        eng::Tweens::Move(transform(), target, glm::distance(target, transform().position()) / kMoveSpeed)
            .SetEase(eng::Ease::Linear);
    if (ac) move.OnComplete(std::move(ac));
    co_await eng::WaitForSeconds(time);
    checkFly = true;
}

void MoveController::StartColliderBallon(const glm::vec3& a, float time) {
    StartRoutine(ColliderBalloon(a, time));
}

eng::Routine MoveController::ColliderBalloon(glm::vec3 a, float time) {
    FlyVehi(a);
    checkBalloon = true;
    co_await eng::WaitForSeconds(time);
    RunToNextPoint(0);
}

void MoveController::FlyVehi(const glm::vec3& a) {
    PauseGame();
    PauseTween();
    AddForcePlayer(a);
}

void MoveController::SetFly(const glm::vec3& a) {
    FlyVehi(a);
    if (::sb::MoveParaliding* glide = MoveParaliding.get()) glide->isFly = true;
    checkFly = true;
}

eng::Routine MoveController::StartMoveCano() {
    // Water right after water: the next crossing starts where the one under way ends (the flag stays set
    // after a crossing until the next change, so it alone does not tell).
    eng::Handle<::sb::MoveCano> crossing = MoveCano;
    while (checkCano && crossing && crossing->tw.IsActive()) co_await eng::NextFrame();
    while (shoreMove_.IsPlaying()) co_await eng::NextFrame();  // carried over the shore to the next water
    if (PosCano == glm::vec3(0.0f)) co_return;
    if (checkCano && PosCano.z <= transform().position().z + kLakeReached) {  // already there
        CrossOnToNextWater();
        co_return;
    }
    co_await eng::WaitForSeconds(kLakeStartDelay);
    // Left the lake zone while waiting: there is no lake point left to cross to.
    if (PosCano == glm::vec3(0.0f)) co_return;
    SetKinematic(true);
    if (::sb::GetSpeed* lookup = GetSpeed.get()) lookup->DropRestart();  // the crossing carries it now
    if (eng::PathFollower* f = sm.get()) f->Pause();
    isPause = true;
    PauseTween();
    if (::sb::MoveCano* mover = MoveCano.get()) {
        mover->MoveCanoToTarget(PosCano, GetSpeedVeheicle(), !isRock);
    } else {
        eng::Log::Error("MoveController: no lake mover (field MoveCano)");
    }
    checkCano = true;
}

void MoveController::MoveCanoUp() { StartRoutine(StartMoveCano()); }

std::optional<int> MoveController::WaterPastZones(const eng::GameObject& line) const {
    const std::optional<int> id = ZoneNames::TwoDigitsAfter(line.name(), 'P');
    const std::optional<int> section = ZoneNames::SectionIndex(line.name());
    if (!id || !Terrain::IsWater(*id) || !section || *section < zoneSection) return std::nullopt;
    return id;
}

bool MoveController::CrossWaterLanded(const eng::GameObject& line) {
    // On the water by its zone already, the zone's rule crosses it.
    if (!VehicleId::IsBoat(shownVehicle) || isTransforming || PosCano == glm::vec3(0.0f) ||
        Terrain::IsWater(Pref::GetTopographicPref()))
        return false;
    if (const ::sb::MoveCano* crossing = MoveCano.get(); crossing && crossing->tw.IsPlaying()) return false;
    const std::optional<int> id = WaterPastZones(line);
    if (!id) return false;
    SetTopographics(*id);
    checkFly = false;
    checkColliderLine = false;
    TweenMove.Kill();  // a descent still under way would carry the boat off the water
    MoveCanoUp();
    return true;
}

float MoveController::ClimbOutOfWater() {
    const eng::WaypointPath* main = pathManagers[0];
    if (!main || main->Count() == 0) return 0.0f;
    const glm::vec3 p = transform().position();
    const float surface = RacerWatchdog::PathHeightAt(*main, p.z);
    if (p.y >= surface - kWaterClimbBelow) return 0.0f;
    const float time = (surface - p.y) / kMoveSpeed;
    // Not TweenMove: that one is a descent, which LateUpdate lands on the water it starts from.
    eng::Tweens::Move(transform(), glm::vec3(p.x, surface, p.z), time).SetEase(eng::Ease::Linear);
    return time;
}

void MoveController::ClimbOntoBank() {
    const glm::vec3 p = transform().position();
    // Water right after water: the next crossing (its lake point further on) goes on from here.
    if (!checkCano || PosCano.z > p.z + kLakeReached) return;
    const float bank = HighestSurfaceAhead(p.z, p.z + kBankReach);
    if (!(bank > p.y + kWaterClimbBelow)) return;
    SetKinematic(true);
    eng::Tweens::Move(transform(), glm::vec3(p.x, bank, p.z), (bank - p.y) / kMoveSpeed)
        .SetEase(eng::Ease::Linear);
}

void MoveController::DropOntoWater() {
    float surface = transform().position().y;
    const eng::GameObject* line = LineAtFeet(kGroundProbe, kWaterBelow, &surface);
    if (!line || CrossWaterLanded(*line)) return;
    const glm::vec3 from = transform().position();
    if (!WaterPastZones(*line) || surface >= from.y - kGroundProbe) return;
    PauseGame();
    PauseTween();
    const float speed = -kDescent.y / kDescentTime;
    eng::Handle<MoveController> self(this);
    // The descent lands it (LateUpdate) as its feet reach the water; the end is the same landing, in case
    // the last step stopped right on the surface.
    TweenMove = eng::Tweens::Move(transform(), glm::vec3(from.x, surface, from.z), (from.y - surface) / speed)
                    .SetEase(eng::Ease::Linear)
                    .OnComplete([self] {
                        MoveController* m = self.get();
                        float y = 0.0f;
                        if (!m) return;
                        if (const eng::GameObject* water = m->LineAtFeet(kGroundProbe, kGroundProbe, &y))
                            m->CrossWaterLanded(*water);
                    });
}

}  // namespace sb

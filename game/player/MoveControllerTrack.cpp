// MoveController: the controller's own reactions to track objects (zones it enters and leaves, landing
// lines it hits), the finish of the player's race, and the section changes the vehicle components call.
#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/app/Time.h"
#include "engine/path/PathFollower.h"
#include "engine/path/WaypointPath.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Const.h"
#include "game/core/GameController.h"
#include "game/core/Pref.h"
#include "game/core/Terrain.h"
#include "game/core/VehicleId.h"
#include "game/core/ZoneNames.h"
#include "game/player/MoveController.h"
#include "game/race/RacerWatchdog.h"
#include "game/ui/CanvaManagers.h"
#include "game/vehicles/GetSpeed.h"
#include "game/vehicles/MoveCano.h"
#include "game/vehicles/MoveParaliding.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

namespace {

// Sections over which a helicopter landing line does not end the flight.
bool KeepsFlying(int topography) {
    return topography == Terrain::Chasm || topography == Terrain::Cliff || topography == Terrain::Wall ||
           topography == Terrain::Snow;
}

}  // namespace

void MoveController::HoldWhereStanding() {
    const RacerPhase phase = Phase();
    eng::RigidBody* body = rb.get();
    const eng::PathFollower* f = sm.get();
    const glm::vec3 p = transform().position();
    if (f && f->IsMoving()) {
        // The straight move of a rejoin to its waypoint runs over the ground between, never through a
        // bank or the foot of a climb on its way.
        if (const eng::WaypointPath* main = pathManagers[0]; main && f->IsApproaching())
            if (const float surface = RacerWatchdog::PathHeightAt(*main, p.z);
                p.y < surface - kTakeOffBelow) {
                transform().setPosition(glm::vec3(p.x, surface, p.z));
                return;
            }
        // Where its follower leaves it, it is on its path.
        leftAt_ = p;
        leftOnPath_ = true;
        holding_ = fallen_ = settling_ = false;
        return;
    }
    const bool free = body && !body->isKinematic() && !ColliderWall;
    // A jump's arc that has ended: the racer comes down by itself.
    const bool jumpEnded = phase == RacerPhase::Jumping && shownVehicle != VehicleId::Helicopter && free &&
                           !engine().tweens().IsTweening(gameObject(), true);
    const bool standing =
        (phase == RacerPhase::Blocked || phase == RacerPhase::OnPath || phase == RacerPhase::Transforming) &&
        free;
    if (!standing && !jumpEnded) {
        // Off on a manoeuvre (or carried by one): it stands again only where the follower next leaves it.
        if (RacerPhaseIsManoeuvre(phase)) leftOnPath_ = holding_ = false;
        return;
    }
    // A fall (off an edge, into a chasm) goes on.
    if (holding_ && p.y < holdAt_.y - kHoldDrop) leftOnPath_ = holding_ = false;
    // Come down from a jump or a fall onto a slope (a ramp, rising ground at the foot of a drop), a free body
    // would slide back down it, off the section's start into the gap under the drop: it stays where it
    // touched the ground.
    if (!leftOnPath_ && (jumpEnded || body->velocity().y < -kFallSpeed)) fallen_ = true;
    float ground = 0.0f;
    if (!leftOnPath_ && fallen_ && LineAtFeet(kGroundProbe, kGroundProbe, &ground)) SettleWhereTouched();
    if (!holding_ && leftOnPath_) {
        holding_ = true;
        holdAt_ = leftAt_;
    }
    if (!holding_) return;
    if (p.z > holdAt_.z) {
        holdAt_ = p;
    } else if (p.z < holdAt_.z - kSlideBack && !engine().tweens().IsTweening(gameObject(), true)) {
        // Come down on a slope, it settles onto it where it touched it (with the front of its body, higher
        // up than its feet), never further back.
        if (settling_) holdAt_.y = std::min(holdAt_.y, p.y);
        transform().setPosition(holdAt_);
        body->setVelocity(glm::vec3(0.0f));
    }
}

void MoveController::SettleWhereTouched() {
    leftAt_ = transform().position();
    leftOnPath_ = settling_ = true;
    fallen_ = false;
}

void MoveController::LandWhereJumpEnded() {
    const eng::RigidBody* body = rb.get();
    const bool over = Phase() == RacerPhase::Jumping && shownVehicle != VehicleId::Helicopter && body &&
                      !body->isKinematic() && glm::length(body->velocity()) < kRestSpeed &&
                      GetSpeedVeheicle() < 1 && !engine().tweens().IsTweening(gameObject(), true);
    restingAfterJump_ = over ? restingAfterJump_ + engine().time().deltaTime() : 0.0f;
    if (restingAfterJump_ < kJumpOverAfter) return;
    restingAfterJump_ = 0.0f;
    checkFly = false;
    checkCar = true;
    PauseGame();
}

void MoveController::OnTriggerEnter(eng::GameObject& other) {
    if (other.CompareTag(Const::WayPoint))
        if (const std::optional<int> section = ZoneNames::SectionIndex(other.name());
            section && !ZoneBehind(other)) {
            zoneSection = *section;
            if (*section > furthestSection_) {
                furthestSection_ = *section;
                furthestSectionStart_ = other.transform().position().z;
            }
        }
    auto it = action.find(other.tag());
    if (it == action.end()) return;
    auto reaction = it->second;  // a reaction may change the map
    reaction(other);
}

bool MoveController::ZoneBehind(const eng::GameObject& zone) const {
    if (!zone.CompareTag(Const::WayPoint)) return false;
    const std::optional<int> section = ZoneNames::SectionIndex(zone.name());
    return section && *section < furthestSection_ && transform().position().z >= furthestSectionStart_;
}

void MoveController::OnTriggerExit(eng::GameObject& other) {
    if (other.CompareTag(Const::wall)) ColliderWall = false;
    // Water right after water: the next lake's zone begins before this one ends, and its point stays.
    if (other.CompareTag(Const::Lake) && PosCano == other.transform().position()) PosCano = glm::vec3(0.0f);
}

// Solid "line" ground: ends a glide, and lands the racer after it left the helicopter.
void MoveController::OnCollisionEnter(eng::GameObject& other) {
    if (!other.CompareTag(Const::line)) return;
    if (fallen_ && !leftOnPath_) {
        SettleWhereTouched();  // come down from a jump or a fall
    }
    const int v = Pref::GetNewVehicle();
    if (::sb::MoveParaliding* glide = MoveParaliding.get()) glide->isFly = false;
    if (!checkColliderLine) {
        CrossWaterLanded(other);
        return;
    }
    // Still in the helicopter (its change not applied yet): the landing is awaited for after it is left.
    if (v == VehicleId::Helicopter) return;
    // The descent touched the end of a line with the body's back, its feet already past it (water or ground
    // that a lower section follows): it comes down on the ground under its feet, or it would stand on the
    // edge and tip off into the gap. LateUpdate lands it there.
    if (TweenMove.IsPlaying() && PastLineEnd(other)) {
        descentPastEdge_ = true;
        return;
    }
    TweenMove.Pause();
    if (!KeepsFlying(Pref::GetTopographicPref()) && Pref::GetOldVehicle() == VehicleId::Helicopter) {
        const std::optional<int> id = ZoneNames::TwoDigitsAfter(other.name(), 'P');
        if (!id) {
            eng::Log::Error("MoveController: landing line \"" + other.name() +
                            "\" has no two-digit topography after its \"P\"");
            return;
        }
        SetTopographics(*id);
        if (VehicleId::IsBoat(v)) {
            if (!Terrain::IsWater(*id) || PosCano == glm::vec3(0.0f)) return;  // still waiting for the lake
            SetKinematic(true);
            if (::sb::GetSpeed* lookup = GetSpeed.get()) lookup->DropRestart();  // the crossing carries it
            checkCano = true;
            PauseTween();
            if (::sb::MoveCano* mover = MoveCano.get())
                mover->MoveCanoToTarget(PosCano, GetSpeedVeheicle(), true);
            else
                eng::Log::Error("MoveController: no lake mover (field MoveCano)");
            checkFly = false;
        } else {
            MoveToNextPoint();
        }
        checkColliderLine = false;
        return;
    }
    checkColliderLine = false;
    CrossWaterLanded(other);
}

void MoveController::SetWin2(eng::GameObject&) {
    passedWin2 = true;
    if (CanvaManagers* c = CanvaManagers::ins) c->SetInGame();
}

void MoveController::SetWin(eng::GameObject&) {
    if (CheckWin) return;
    SetAu(true);
    CheckWin = true;
    Pref::SetCountWin();
    if (Pref::GetNewVehicle() != VehicleId::Human)
        ProccessMove(Const::pathString[VehicleId::Human], Terrain::Road);
    if (::sb::SetSpeed* s = SetSpeed.get()) StartRoutine(s->RunSpeed(kRunSpeedAfterWin));
    if (GameController* g = GameController::ins) g->AudioFinish();
    Invoke("finish", kFinishDelay);
}

void MoveController::SetLockRotation(eng::GameObject&) { setRotation(); }

void MoveController::SetCheckBalloon(eng::GameObject&) { checkBalloon = false; }

void MoveController::SetLake(eng::GameObject& other) {
    PosCano = other.transform().position();
    // Coming down onto the water from above, a boat can meet the water's section zone just before this one
    // (both reach the same height over the water): its crossing found no lake point then, and starts now.
    const ::sb::MoveCano* crossing = MoveCano.get();
    if (VehicleId::IsBoat(shownVehicle) && !isTransforming && !checkCano &&
        Terrain::IsWater(Pref::GetTopographicPref()) && !(crossing && crossing->tw.IsPlaying()))
        MoveCanoUp();
}

void MoveController::finish() {
    IsWin = true;
    if (GameController* g = Controller.get()) {
        g->SetFinish();
    } else {
        eng::Log::Error("MoveController: no game controller (field Controller)");
    }
}

void MoveController::SetTopographics(int idPath) {
    Pref::SetTopographicPref(idPath);
    if (::sb::SetSpeed* s = SetSpeed.get()) s->SetSpeedNow(GetSpeedVeheicle());
}

void MoveController::RunContinueAffterHelicopter(int path) {
    if (!checkFly) return;
    SetTopographics(path);
    checkFly = false;
    RunToNextPoint(0.3f);
}

void MoveController::SetParadingColLine(int path) {
    SetTopographics(path);
    checkFly = false;
    checkColliderLine = false;
    SetPathManager(0, false, false, false);
    MoveToNextPoint();
}

void MoveController::SetLineHuman(std::optional<int> section) {
    // Come down past the top (out of a descent), the racer may have met the next section's zone already: it
    // keeps that section's topography (a sea's: a boat asked for now crosses it).
    SetTopographics(section && zoneSection > *section ? Pref::GetTopographicPref() : Terrain::Road);
    checkColliderLine = false;
    MoveToNextPoint();
}

void MoveController::SetWheelPlayer(int path) {
    SetTopographics(path);
    checkFly = false;
    MoveToNextPoint();
}

void MoveController::SetCheckFly() {
    if (checkFly) MoveToNextPoint();
    checkFly = false;
}

}  // namespace sb

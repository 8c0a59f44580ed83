/*
 * Turns the zones a track vehicle meets into calls on the racer's controller, its speed and its
 * axis locks. FillActions ties five tags to handlers, and each handler picks its variant from the
 * row in traits_. The section handler saves the topography, then jumps, stops or takes a new
 * speed, while ProccessGround settles speed and locks for a topography handed to it after a
 * transformation. The two paths meet in the controller's checkCar: SetLine raises it at a block
 * line, and ProccessGround reads it to let the racer go on.
 */
#include "game/vehicles/GroundVehicle.h"

#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/core/Terrain.h"
#include "game/core/VehicleId.h"
#include "game/player/MoveController.h"
#include "game/player/ProccessAxis.h"
#include "game/vehicles/Rock.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

using Jump = GroundTraits::Jump;

void GroundVehicle::Awake() {
    // The name must match the text AddForceForCar hands to Invoke, or the held rotation is not
    // given back.
    RegisterOperation("SetRota", [this] { SetRota(); });
}

void GroundVehicle::FillActions() {
    action[Const::WayPoint] = [this](eng::GameObject& o) { SetWayPoint(o); };
    action[Const::line] = [this](eng::GameObject& o) { SetLine(o); };
    action[Const::Respawn] = [this](eng::GameObject& o) { SetRespawn(o); };
    action[Const::balloon] = [this](eng::GameObject& o) { SetBalloon(o); };
    action[Const::Rock] = [this](eng::GameObject& o) { SetRock(o); };
}

glm::vec3 GroundVehicle::JumpTarget(const glm::vec3& offset) const {
    // With the racer at (0, 0, 100), an offset of (0, 3, 7) becomes (0, 3, 107); the parading jump
    // gets (0, 3, 7) unchanged.
    return traits_.jump == Jump::Parading ? offset : RacerPosition() + offset;
}

void GroundVehicle::Block(MoveController& m, ::sb::SetSpeed& s) const {
    // ProccessGround returns straight after calling this, so the zero is not replaced by the table
    // speed at its end.
    m.SetCheckCarMove(true, kBlockRejoin);
    s.SetSpeedNow(0);
}

void GroundVehicle::SetWayPoint(eng::GameObject& other) {
    const auto id = ZoneL(other);
    if (!id) return;
    MoveController* m = Player();
    ::sb::SetSpeed* s = Speed();
    if (!m || !s) return;
    // Saved ahead of the branches, so a ramp, block or lake that returns early is still recorded.
    Pref::SetTopographicPref(*id);
    if (*id == Terrain::Ramp) {
        if (traits_.rampFiresOnce) other.setTag(Const::None);
        AddForceForCar(JumpTarget(traits_.rampJump));
        // Without idStepEnds the ramp also goes through the speed switch and the trail update
        // below.
        if (traits_.idStepEnds) return;
    } else if (traits_.blockedOnEntry.Has(*id)) {
        // This zero lasts only if idStepEnds is set; otherwise the switch below may give the
        // section's speed instead.
        if (traits_.stopsWhenBlocked) s->SetSpeedNow(0);
        m->SetCheckCarMove(true, kBlockRejoin);
        if (traits_.idStepEnds) return;
    } else if (*id == Terrain::Lake && traits_.lakeSpeed > 0) {
        s->SetSpeedNow(traits_.lakeSpeed);  // whatever the table says
        // Leaves before the switch, which would overwrite the lake speed, and before the trail
        // update.
        return;
    }
    // Now and Eased take the same value from the controller, but Eased hands it over with a time
    // of 0.1 instead of setting it at once.
    switch (traits_.sectionSpeed) {
        case GroundTraits::SectionSpeed::Now:
            s->SetSpeedNow(m->GetSpeedVeheicle());
            break;
        case GroundTraits::SectionSpeed::Snow:
            s->SetSpeedNow(m->GetSpeedVehiceSnow());
            break;
        case GroundTraits::SectionSpeed::Eased:
            s->SetSpeedPlayer(m->GetSpeedVeheicle(), kSectionEase);
            break;
    }
    // Works both ways: the first section that is not snow hides the trails again.
    if (traits_.trailsOnSnow) SetTrails(*id == Terrain::Snow);
}

void GroundVehicle::AddForceForCar(const glm::vec3& a) {
    switch (traits_.jump) {
        case Jump::Plain:
            if (MoveController* m = Player())
                m->SetJump(a, traits_.jumpPower, 0, traits_.jumpTime, eng::Ease::Linear, {});
            break;
        case Jump::Parading:
            if (MoveController* m = Player())
                m->StartParading(a, kFlyFlagAfter, traits_.jumpPower, 0, traits_.jumpTime, {});
            break;
        case Jump::HoldingRotation: {
            MoveController* m = Player();
            // Tested before the lock, so the rotation is not held for a jump that cannot start.
            if (!m) return;
            if (::sb::ProccessAxis* axis = Axis()) axis->LockFullRotation();
            m->SetJump(a, traits_.jumpPower, 0, traits_.jumpTime, eng::Ease::Linear, {});
            // Counted from the take-off and not tied to jumpTime, so a change of the jump's length
            // does not move the release.
            Invoke("SetRota", kRotaDelay);
            break;
        }
    }
}

void GroundVehicle::SetLine(eng::GameObject& other) {
    // Vehicles with trails need a readable id even to land, and they return here without raising
    // checkCar or locking the axes.
    if (traits_.trailsOnSnow) {
        const auto id = ZoneP(other);
        if (!id) return;
        if (traits_.landsOnLine) LandOnLine(other);
        SetTrails(*id == Terrain::Snow);
        return;
    }
    // Without this a jump would leave a vehicle with no wheels standing where it came down.
    if (traits_.landsOnLine) LandOnLine(other);
    // Ground named with a final 1 lies after a section the vehicle cannot pass.
    if (!EndsWith(other.name(), '1')) return;
    // Stays a mere flag here; ProccessGround acts on it at the next transformation on a road.
    if (MoveController* m = Player()) m->checkCar = true;
    if (traits_.locksOnBlockLine)
        if (::sb::ProccessAxis* a = Axis()) a->LockRotation("y", "z");
}

void GroundVehicle::SetRespawn(eng::GameObject& other) {
    AddForceForCar(JumpTarget(traits_.respawnJump));
    if (traits_.respawnFiresOnce) other.setTag(Const::None);
}

void GroundVehicle::SetBalloon(eng::GameObject& other) {
    Burst(kBurstOffset);
    BalloonSound();
    other.SetActive(false);
}

void GroundVehicle::SetRock(eng::GameObject& other) {
    switch (traits_.rock) {
        case GroundTraits::Rock::StopFollower:
        case GroundTraits::Rock::StopSpeed: {
            MoveController* m = Player();
            ::sb::SetSpeed* s = Speed();
            // Both are needed before either is touched, so isRock is not raised while the speed
            // runs on.
            if (!m || !s) return;
            if (traits_.rock == GroundTraits::Rock::StopFollower) {
                m->isRock = true;
                s->SetSpeedBotNow(0);  // stops at once; a player speed tween still running is left alone
            } else {
                s->SetSpeedNow(0);
                m->isRock = true;
            }
            break;
        }
        // Zeroes the speed like StopSpeed but leaves isRock as it was.
        case GroundTraits::Rock::StopUnmarked:
            eng::Log::Info("Rock " + other.name());
            if (::sb::SetSpeed* s = Speed()) s->SetSpeedNow(0);
            break;
        case GroundTraits::Rock::Break:
            // Drives through: the speed is not touched.
            if (MoveController* m = Player()) m->isRock = false;
            if (Rock* rock = other.GetComponent<Rock>()) {
                rock->DestroyRock();
            } else {
                eng::Log::Error(gameObject().name() + ": rock zone \"" + other.name() + "\" has no Rock");
            }
            // Cleared even when the Rock component is missing, so the error is not logged again
            // through this tag.
            other.setTag(Const::None);
            break;
    }
}

void GroundVehicle::SetRota() {
    // The saved vehicles are read when this runs, so after a delayed call the locks follow the
    // pair saved by then.
    if (::sb::ProccessAxis* a = Axis()) a->SetRotation(Pref::GetNewVehicle(), Pref::GetOldVehicle(), false);
}

void GroundVehicle::ProccessGround(int t) {
    MoveController* m = Player();
    ::sb::SetSpeed* s = Speed();
    if (!m || !s) return;
    if (traits_.trailsOnSnow && t == Terrain::Snow) SetTrails(true);
    // OnFreeSections decides by topography alone and ignores checkCar; the other release modes
    // need checkCar and a road.
    if (traits_.release == GroundTraits::Release::OnFreeSections) {
        if (traits_.freeAtTransformation.Has(t)) {
            // Waiting at a block: it pauses and rejoins at once.
            if (m->SetCheckCarMove(0.0f))
                if (::sb::ProccessAxis* a = Axis()) a->LockRotation("y", "z");
        } else if (traits_.blockedAtTransformation.Has(t)) {
            Block(*m, *s);
            // Returning keeps the zero speed that Block has just set.
            return;
        }
    } else if (m->checkCar && t == Terrain::Road) {
        // This branch comes before the blocked test, so a waiting racer on a road is released even
        // if the row lists road as blocked.
        if (::sb::ProccessAxis* a = Axis()) a->LockRotation("y", "z");
        if (traits_.release == GroundTraits::Release::PauseAndRejoin) {
            m->PauseGame();
            m->RunToNextPoint(kBlockRejoin);
        } else {
            m->SetCheckCarMove(false, kBlockRejoin);
        }
    } else if (traits_.blockedAtTransformation.Has(t)) {
        Block(*m, *s);
        return;
    }
    // After the helicopter the speed may be left to the landing.
    if (!traits_.speedAfterHelicopter && Pref::GetOldVehicle() == VehicleId::Helicopter) return;
    s->SetSpeedNow(m->GetSpeedVeheicle());
}

}  // namespace sb

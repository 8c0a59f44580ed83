#include "game/vehicles/TruotTuyet.h"

#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/core/Terrain.h"
#include "game/core/VehicleId.h"
#include "game/player/MoveController.h"
#include "game/player/ProccessAxis.h"
#include "game/vehicles/Car.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

bool TruotTuyet::BlockedOnEntry(int id) { return Car::BlockedOnEntry(id); }

bool TruotTuyet::BlockedAtTransformation(int id) { return Car::BlockedAtTransformation(id); }

void TruotTuyet::SetTrails(bool status) {
    for (const auto& t : trails)
        if (eng::GameObject* o = t.get()) o->SetActive(status);
}

void TruotTuyet::SetWayPoint(eng::GameObject& other) {
    const auto id = ZoneL(other);
    if (!id) return;
    MoveController* m = Player();
    ::sb::SetSpeed* s = Speed();
    if (!m || !s) return;
    Pref::SetTopographicPref(*id);
    if (*id == Terrain::Ramp) {
        AddForceForCar(RacerPosition() + kRampJump);
    } else if (BlockedOnEntry(*id)) {
        m->SetCheckCarMove(true, kBlockRejoin);
    }
    s->SetSpeedNow(m->GetSpeedVehiceSnow());
    SetTrails(*id == kTrailTopography);
}

void TruotTuyet::AddForceForCar(const glm::vec3& a) { JumpHoldingRotation(a, kJumpPower, kJumpTime, kRotaDelay); }

void TruotTuyet::SetLine(eng::GameObject& other) {
    const auto id = ZoneP(other);
    if (!id) return;
    // Without this a jump would leave the vehicle standing where it came down.
    LandOnLine(other);
    SetTrails(*id == kTrailTopography);
}

void TruotTuyet::SetRespawn(eng::GameObject&) { AddForceForCar(RacerPosition() + kRespawnJump); }

void TruotTuyet::SetRock(eng::GameObject& other) {
    // Stops, but does not mark the racer as stopped by a rock.
    eng::Log::Info("Rock " + other.name());
    if (::sb::SetSpeed* s = Speed()) s->SetSpeedNow(0);
}

void TruotTuyet::ProccessSnow() {
    MoveController* m = Player();
    ::sb::SetSpeed* s = Speed();
    if (!m || !s) return;
    const int t = Pref::GetTopographicPref();
    if (t == kTrailTopography) SetTrails(true);
    if (m->checkCar && t == Terrain::Road) {
        if (::sb::ProccessAxis* a = Axis()) a->LockRotation("y", "z");
        m->SetCheckCarMove(false, kBlockRejoin);
    } else if (BlockedAtTransformation(t)) {
        m->SetCheckCarMove(true, kBlockRejoin);
        s->SetSpeedNow(0);
        return;
    }
    // After the helicopter the speed is left to the landing.
    if (Pref::GetOldVehicle() != VehicleId::Helicopter) s->SetSpeedNow(m->GetSpeedVeheicle());
}

}  // namespace sb

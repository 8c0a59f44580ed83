#include "game/vehicles/Bike.h"

#include "engine/scene/GameObject.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/core/Terrain.h"
#include "game/player/MoveController.h"
#include "game/player/ProccessAxis.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

bool Bike::BlockedOnEntry(int id) {
    return id == Terrain::Stairs || id == Terrain::Chasm || id == Terrain::Cliff || id == Terrain::Stones ||
           id == Terrain::Wall;
}

bool Bike::BlockedAtTransformation(int id) { return BlockedOnEntry(id); }

bool Bike::FreeAtTransformation(int id) {
    return id == Terrain::Road || id == Terrain::Lake || id == Terrain::Meadow || id == Terrain::Ramp ||
           id == Terrain::Trail;
}

void Bike::ShowTrail(bool show) const {
    if (eng::GameObject* t = trail.get()) t->SetActive(show);
}

void Bike::SetWayPoint(eng::GameObject& other) {
    const auto id = ZoneL(other);
    if (!id) return;
    MoveController* m = Player();
    ::sb::SetSpeed* s = Speed();
    if (!m || !s) return;
    Pref::SetTopographicPref(*id);
    if (*id == Terrain::Ramp) {
        AddForceForCar(RacerPosition() + kRampJump);
    } else if (BlockedOnEntry(*id)) {
        s->SetSpeedNow(0);
        m->SetCheckCarMove(true, kBlockRejoin);
    }
    s->SetSpeedNow(m->GetSpeedVeheicle());
    ShowTrail(*id == kTrailTopography);
}

void Bike::AddForceForCar(const glm::vec3& a) { JumpHoldingRotation(a, kJumpPower, kJumpTime, kRotaDelay); }

void Bike::SetLine(eng::GameObject& other) {
    const auto id = ZoneP(other);
    if (!id) return;
    ShowTrail(*id == kTrailTopography);
}

void Bike::SetRespawn(eng::GameObject&) { AddForceForCar(RacerPosition() + kRespawnJump); }

void Bike::SetRock(eng::GameObject&) {
    MoveController* m = Player();
    ::sb::SetSpeed* s = Speed();
    if (!m || !s) return;
    m->isRock = true;
    s->SetSpeedBotNow(0);
}

void Bike::ProccessBike() {
    MoveController* m = Player();
    ::sb::SetSpeed* s = Speed();
    if (!m || !s) return;
    const int t = Pref::GetTopographicPref();
    if (t == kTrailTopography) {
        ShowTrail(true);
    } else if (FreeAtTransformation(t)) {
        // Waiting at a block: it pauses and rejoins at once.
        if (m->SetCheckCarMove(0.0f))
            if (::sb::ProccessAxis* a = Axis()) a->LockRotation("y", "z");
    } else if (BlockedAtTransformation(t)) {
        m->SetCheckCarMove(true, kBlockRejoin);
        s->SetSpeedNow(0);
        return;
    }
    s->SetSpeedNow(m->GetSpeedVeheicle());
}

}  // namespace sb

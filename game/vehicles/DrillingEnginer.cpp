#include "game/vehicles/DrillingEnginer.h"

#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/core/Terrain.h"
#include "game/player/MoveController.h"
#include "game/player/ProccessAxis.h"
#include "game/vehicles/Car.h"
#include "game/vehicles/Rock.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

bool DrillingEnginer::BlockedOnEntry(int id) { return Car::BlockedOnEntry(id); }

bool DrillingEnginer::BlockedAtTransformation(int id) { return Car::BlockedAtTransformation(id); }

void DrillingEnginer::SetWayPoint(eng::GameObject& other) {
    const auto id = ZoneL(other);
    if (!id) return;
    MoveController* m = Player();
    ::sb::SetSpeed* s = Speed();
    if (!m || !s) return;
    Pref::SetTopographicPref(*id);
    if (*id == Terrain::Ramp) {
        other.setTag(Const::None);  // the jump zone fires once
        AddForceForCar(RacerPosition() + kRampJump);
        return;
    }
    if (BlockedOnEntry(*id)) {
        s->SetSpeedNow(0);
        m->SetCheckCarMove(true, kBlockRejoin);
        return;
    }
    if (*id == Terrain::Lake) {
        s->SetSpeedNow(kLakeSpeed);
        return;
    }
    s->SetSpeedPlayer(m->GetSpeedVeheicle(), kSpeedEase);
}

void DrillingEnginer::AddForceForCar(const glm::vec3& a) { JumpHoldingRotation(a, kJumpPower, kJumpTime, kRotaDelay); }

void DrillingEnginer::SetLine(eng::GameObject& other) {
    // Without this a jump would leave the machine standing where it came down.
    LandOnLine(other);
    if (!EndsWith(other.name(), '1')) return;
    if (MoveController* m = Player()) m->checkCar = true;
}

void DrillingEnginer::SetRespawn(eng::GameObject& other) {
    AddForceForCar(RacerPosition() + kRespawnJump);
    other.setTag(Const::None);
}

void DrillingEnginer::SetRock(eng::GameObject& other) {
    // The machine drives through: its speed is not touched.
    if (MoveController* m = Player()) m->isRock = false;
    if (Rock* rock = other.GetComponent<Rock>()) {
        rock->DestroyRock();
    } else {
        eng::Log::Error(gameObject().name() + ": rock zone \"" + other.name() + "\" has no Rock");
    }
    other.setTag(Const::None);
}

void DrillingEnginer::ProccessDrilling() {
    MoveController* m = Player();
    ::sb::SetSpeed* s = Speed();
    if (!m || !s) return;
    const int t = Pref::GetTopographicPref();
    if (m->checkCar && t == Terrain::Road) {
        if (::sb::ProccessAxis* a = Axis()) a->LockRotation("y", "z");
        m->PauseGame();
        m->RunToNextPoint(kBlockRejoin);
    } else if (BlockedAtTransformation(t)) {
        m->SetCheckCarMove(true, kBlockRejoin);
        s->SetSpeedNow(0);
        return;
    }
    s->SetSpeedNow(m->GetSpeedVeheicle());
}

}  // namespace sb

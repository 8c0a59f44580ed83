#include "game/vehicles/Car.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/core/Terrain.h"
#include "game/player/MoveController.h"
#include "game/player/ProccessAxis.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

namespace {
constexpr float kJumpPower = 2.0f;
constexpr float kJumpTime = 0.6f;
}  // namespace

bool Car::BlockedOnEntry(int id) {
    return id == Terrain::Stairs || id == Terrain::Chasm || id == Terrain::Cliff || id == Terrain::Stones ||
           id == Terrain::Trail || id == Terrain::Wall;
}

bool Car::BlockedAtTransformation(int id) {
    return id == Terrain::Stairs || id == Terrain::Cliff || id == Terrain::Stones || id == Terrain::Trail;
}

void Car::SetWayPoint(eng::GameObject& other) {
    const auto id = ZoneL(other);
    if (!id) return;
    MoveController* m = Player();
    ::sb::SetSpeed* s = Speed();
    if (!m || !s) return;
    Pref::SetTopographicPref(*id);
    if (*id == Terrain::Ramp) {
        AddForceForCar(RacerPosition() + kRampJump);  // keeps the speed it had
        return;
    }
    if (BlockedOnEntry(*id)) {
        s->SetSpeedNow(0);
        m->SetCheckCarMove(true, kBlockRejoin);
        return;
    }
    if (*id == Terrain::Lake) {
        s->SetSpeedNow(kLakeSpeed);  // whatever the table says
        return;
    }
    s->SetSpeedNow(m->GetSpeedVeheicle());
}

void Car::AddForceForCar(const glm::vec3& a) {
    if (MoveController* m = Player()) m->SetJump(a, kJumpPower, 0, kJumpTime, eng::Ease::Linear, {});
}

void Car::SetLine(eng::GameObject& other) {
    if (!EndsWith(other.name(), '1')) return;
    if (MoveController* m = Player()) m->checkCar = true;
}

void Car::SetRespawn(eng::GameObject&) { AddForceForCar(RacerPosition() + kRespawnJump); }

void Car::SetRock(eng::GameObject&) {
    MoveController* m = Player();
    ::sb::SetSpeed* s = Speed();
    if (!m || !s) return;
    m->isRock = true;
    s->SetSpeedBotNow(0);  // stops at once; a player speed tween still running is left alone
}

eng::Routine Car::ProccessCar() {
    MoveController* m = Player();
    ::sb::SetSpeed* s = Speed();
    if (!m || !s) co_return;
    const int t = Pref::GetTopographicPref();
    if (m->checkCar && t == Terrain::Road) {
        if (::sb::ProccessAxis* a = Axis()) a->LockRotation("y", "z");
        m->PauseGame();
        m->RunToNextPoint(kBlockRejoin);
    } else if (BlockedAtTransformation(t)) {
        m->SetCheckCarMove(true, kBlockRejoin);
        s->SetSpeedNow(0);
        co_return;
    }
    s->SetSpeedNow(m->GetSpeedVeheicle());
}

}  // namespace sb

#include "game/vehicles/Car.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/player/MoveController.h"
#include "game/player/ProccessAxis.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

namespace {
constexpr float kJumpPower = 2.0f;
constexpr float kJumpTime = 0.6f;
}  // namespace

bool Car::BlockedOnEntry(int id) { return id == 1 || id == 5 || id == 6 || id == 8 || id == 9 || id == 10; }

bool Car::BlockedAtTransformation(int id) { return id == 1 || id == 6 || id == 8 || id == 9; }

void Car::SetWayPoint(eng::GameObject& other) {
    const auto id = ZoneL(other);
    if (!id) return;
    MoveController* m = Player();
    ::sb::SetSpeed* s = Speed();
    if (!m || !s) return;
    Pref::SetTopographicPref(*id);
    if (*id == 7) {
        AddForceForCar(RacerPosition() + kRampJump);  // keeps the speed it had
        return;
    }
    if (BlockedOnEntry(*id)) {
        s->SetSpeedNow(0);
        m->SetCheckCarMove(true, kBlockRejoin);
        return;
    }
    if (*id == 3) {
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
    if (m->checkCar && t == 0) {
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

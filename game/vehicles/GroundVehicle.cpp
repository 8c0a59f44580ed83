#include "game/vehicles/GroundVehicle.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/player/MoveController.h"
#include "game/player/ProccessAxis.h"

namespace sb {

void GroundVehicle::Awake() {
    RegisterOperation("SetRota", [this] { SetRota(); });
}

void GroundVehicle::FillActions() {
    action[Const::WayPoint] = [this](eng::GameObject& o) { SetWayPoint(o); };
    action[Const::line] = [this](eng::GameObject& o) { SetLine(o); };
    action[Const::Respawn] = [this](eng::GameObject& o) { SetRespawn(o); };
    action[Const::balloon] = [this](eng::GameObject& o) { SetBalloon(o); };
    action[Const::Rock] = [this](eng::GameObject& o) { SetRock(o); };
}

void GroundVehicle::SetBalloon(eng::GameObject& other) {
    Burst(kBurstOffset);
    BalloonSound();
    other.SetActive(false);
}

void GroundVehicle::SetRota() {
    if (::sb::ProccessAxis* a = Axis()) a->SetRotation(Pref::GetNewVehicle(), Pref::GetOldVehicle(), false);
}

void GroundVehicle::JumpHoldingRotation(const glm::vec3& a, float power, float time, float rotaDelay) {
    MoveController* m = Player();
    if (!m) return;
    if (::sb::ProccessAxis* axis = Axis()) axis->LockFullRotation();
    m->SetJump(a, power, 0, time, eng::Ease::Linear, {});
    Invoke("SetRota", rotaDelay);
}

}  // namespace sb

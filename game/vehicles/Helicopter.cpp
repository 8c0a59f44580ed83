#include "game/vehicles/Helicopter.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/core/VehicleId.h"
#include "game/player/MoveController.h"
#include "game/vehicles/VehicleComponent.h"

namespace sb {

void Helicopter::SetAniHelicopter(int status) {
    if (eng::Animator* a = anHelicopter.get()) a->SetInteger(Const::status, status);
}

void Helicopter::OnTriggerEnter(eng::GameObject& other) {
    if (!other.CompareTag(Const::wall) || Pref::GetNewVehicle() != VehicleId::Helicopter) return;
    MoveController* m = PlayerController.get();
    if (!m || m->ColliderWall) return;  // a climb is under way
    // A wall whose name ends in "W" is climbed towards the wall.
    const bool status = VehicleComponent::EndsWith(other.name(), 'W');
    m->SetWallHelicopter(status, other);
}

}  // namespace sb

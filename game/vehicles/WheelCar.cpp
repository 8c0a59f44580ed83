/*
 * Filters a hit by tag, controller state and current vehicle, then passes the topography id in the
 * line's name to the controller. The vehicle is read afresh on each hit, and a bad name is logged
 * only after every filter passes.
 */
#include "game/vehicles/WheelCar.h"

#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/Const.h"
#include "game/core/VehicleId.h"
#include "game/player/MoveController.h"
#include "game/vehicles/VehicleComponent.h"

namespace sb {

void WheelCar::OnTriggerEnter(eng::GameObject& other) {
    if (!other.CompareTag(Const::line)) return;
    MoveController* m = controller.get();
    if (!m || !m->GetCheckHelicopter()) return;
    const int v = m->NewVehicle;
    if (v != VehicleId::Car && v != VehicleId::ArmoredCar && v != VehicleId::Bike) return;
    const auto id = VehicleComponent::TopographyP(other.name());
    if (!id) {
        eng::Log::Error(gameObject().name() + ": " + VehicleComponent::NumberError(other.name(), 'P'));
        return;
    }
    m->RunContinueAffterHelicopter(*id);
}

}  // namespace sb

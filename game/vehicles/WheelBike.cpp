/*
 * Hands the topography id in a line's name to the controller's SetWheelPlayer. The tag, the
 * controller and checkFly are tested before the name is parsed, so other hits log no name error.
 */
#include "game/vehicles/WheelBike.h"

#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/Const.h"
#include "game/player/MoveController.h"
#include "game/vehicles/VehicleComponent.h"

namespace sb {

void WheelBike::OnTriggerEnter(eng::GameObject& other) {
    if (!other.CompareTag(Const::line)) return;
    MoveController* m = PlayerController.get();
    if (!m || !m->checkFly) return;
    const auto id = VehicleComponent::TopographyP(other.name());
    if (!id) {
        eng::Log::Error(gameObject().name() + ": " + VehicleComponent::NumberError(other.name(), 'P'));
        return;
    }
    m->SetWheelPlayer(*id);
}

}  // namespace sb

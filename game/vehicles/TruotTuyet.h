#pragma once
// TruotTuyet: the snow vehicle (VehicleId 7). Built like the car; leaves two trails on snow and, unlike
// the other ground vehicles, stops at a rock without marking the racer as stopped by it.
#include <array>

#include "engine/scene/Object.h"
#include "game/vehicles/GroundVehicle.h"

namespace sb {

class TruotTuyet : public GroundVehicle {
public:
    TruotTuyet() : GroundVehicle(GroundTraits::kSnowVehicle) {}

    std::array<eng::Handle<eng::GameObject>, 2> trails;  // shown only on snow

    // Shows or hides both trails.
    void SetTrails(bool status) override;
    // The snow vehicle's part of a transformation into it.
    void ProccessSnow();
};

}  // namespace sb

#pragma once
// Bike: the bike (VehicleId 6). Passes narrow trails, jumps low and long at ramps with its rotation held,
// and shows its trail only on snow.
#include "engine/scene/Object.h"
#include "game/vehicles/GroundVehicle.h"

namespace sb {

class Bike : public GroundVehicle {
public:
    Bike() : GroundVehicle(GroundTraits::kBike) {}

    eng::Handle<eng::GameObject> trail;  // shown only on snow

    // The bike's part of a transformation into it.
    void ProccessBike();

protected:
    void SetTrails(bool status) override;
};

}  // namespace sb

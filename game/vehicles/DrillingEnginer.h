#pragma once
// DrillingEnginer: the drilling machine (VehicleId 9). Built like the car, but it breaks rocks and drives
// through them at its speed, eases into each new section's speed, and its ramp and respawn zones fire once.
#include "game/vehicles/GroundVehicle.h"

namespace sb {

class DrillingEnginer : public GroundVehicle {
public:
    DrillingEnginer() : GroundVehicle(GroundTraits::kDrilling) {}

    // The drilling machine's part of a transformation into it.
    void ProccessDrilling();
};

}  // namespace sb

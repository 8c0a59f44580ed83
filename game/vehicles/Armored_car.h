#pragma once
// Armored_car: the armoured car (VehicleId 5). Like the car, but it hops with StartParading, has no fixed
// lake speed, always takes the looked-up speed after a section zone, and its respawn zone works once.
#include "game/vehicles/GroundVehicle.h"

namespace sb {

class Armored_car : public GroundVehicle {
public:
    Armored_car() : GroundVehicle(GroundTraits::kArmoredCar) {}

    // The armoured car's part of a transformation into it; path is the saved topography.
    void ProccessArmored_Car(int path) { ProccessGround(path); }
};

}  // namespace sb

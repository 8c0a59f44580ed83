#pragma once
// Car: the car (VehicleId 1). Drives at the looked-up speed, runs at a fixed 10 on lakes, jumps at ramps
// keeping its speed, and stops dead on the sections it cannot pass until the player changes vehicle. The
// other ground vehicles are told against it (GroundTraits).
#include "engine/routine/Routine.h"
#include "game/vehicles/GroundVehicle.h"

namespace sb {

class Car : public GroundVehicle {
public:
    Car() : GroundVehicle(GroundTraits::kCar) {}

    // The car's part of a transformation into it; everything happens as the routine starts.
    eng::Routine ProccessCar();
};

}  // namespace sb

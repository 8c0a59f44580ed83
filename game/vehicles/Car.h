#pragma once
// Car: the car (VehicleId 1). Drives at the looked-up speed, runs at a fixed 10 on lakes, jumps at ramps
// and stops dead on the sections it cannot pass until the player changes vehicle.
#include <glm/glm.hpp>

#include "engine/routine/Routine.h"
#include "game/vehicles/GroundVehicle.h"

namespace sb {

class Car : public GroundVehicle {
public:
    static constexpr float kBlockRejoin = 1.1f;
    static constexpr int kLakeSpeed = 10;
    inline static const glm::vec3 kRampJump{0.0f, 5.0f, 20.0f};
    inline static const glm::vec3 kRespawnJump{0.0f, -1.0f, 15.0f};

    // Sections the car cannot enter, and cannot be transformed into on.
    static bool BlockedOnEntry(int id);
    static bool BlockedAtTransformation(int id);

    void SetWayPoint(eng::GameObject& other) override;
    void SetLine(eng::GameObject& other) override;
    void SetRespawn(eng::GameObject& other) override;
    void SetRock(eng::GameObject& other) override;
    // The jump towards the world point a.
    void AddForceForCar(const glm::vec3& a);
    // The car's part of a transformation into it; everything happens as the routine starts.
    eng::Routine ProccessCar();
};

}  // namespace sb

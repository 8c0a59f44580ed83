#pragma once
// Armored_car: the armoured car (VehicleId 5). Like the car, but it hops with StartParading, has no fixed
// lake speed, always takes the looked-up speed after a section zone, and its respawn zone works once.
#include <glm/glm.hpp>

#include "game/vehicles/GroundVehicle.h"

namespace sb {

class Armored_car : public GroundVehicle {
public:
    static constexpr float kBlockRejoin = 1.1f;
    static constexpr float kFlyFlagAfter = 0.2f;
    static constexpr float kJumpPower = 2.0f;
    static constexpr float kJumpTime = 0.6f;
    inline static const glm::vec3 kRampJump{0.0f, 5.0f, 20.0f};
    inline static const glm::vec3 kRespawnJump{0.0f, 0.0f, 10.0f};

    void SetWayPoint(eng::GameObject& other) override;
    void SetLine(eng::GameObject& other) override;
    void SetRespawn(eng::GameObject& other) override;
    void SetRock(eng::GameObject& other) override;
    // The hop to the racer's position + a.
    void AddForceForCar(const glm::vec3& a);
    // The armoured car's part of a transformation into it; path is the saved topography.
    void ProccessArmored_Car(int path);
};

}  // namespace sb

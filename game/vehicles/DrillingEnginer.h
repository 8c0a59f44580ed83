#pragma once
// DrillingEnginer: the drilling machine (VehicleId 9). Built like the car, but it breaks rocks and drives
// through them at its speed, eases into each new section's speed, and its ramp and respawn zones fire once.
#include <glm/glm.hpp>

#include "game/vehicles/GroundVehicle.h"

namespace sb {

class DrillingEnginer : public GroundVehicle {
public:
    static constexpr float kBlockRejoin = 1.1f;
    static constexpr int kLakeSpeed = 10;
    static constexpr float kSpeedEase = 0.1f;
    static constexpr float kJumpPower = 2.0f;
    static constexpr float kJumpTime = 0.6f;
    static constexpr float kRotaDelay = 0.5f;
    inline static const glm::vec3 kRampJump{0.0f, 2.0f, 10.0f};
    inline static const glm::vec3 kRespawnJump{0.0f, -1.0f, 15.0f};

    static bool BlockedOnEntry(int id);
    static bool BlockedAtTransformation(int id);

    void SetWayPoint(eng::GameObject& other) override;
    void SetLine(eng::GameObject& other) override;
    void SetRespawn(eng::GameObject& other) override;
    void SetRock(eng::GameObject& other) override;
    // The jump to the world point a with the rotation held; the locks come back 0.5 s later (SetRota).
    void AddForceForCar(const glm::vec3& a);
    // The drilling machine's part of a transformation into it.
    void ProccessDrilling();
};

}  // namespace sb

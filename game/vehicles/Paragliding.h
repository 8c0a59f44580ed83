#pragma once
// Paragliding: the paraglider (VehicleId 3). Takes off at ramps (7) onto the zone's fly path, glides with
// MoveParaliding and lands on a landing line; runs at the table's base speed, without upgrades.
#include <functional>
#include <glm/glm.hpp>

#include "engine/routine/Routine.h"
#include "game/vehicles/VehicleComponent.h"

namespace sb {

class MoveParaliding;

class Paragliding : public VehicleComponent {
public:
    static constexpr int kTakeOff = 7;
    static constexpr float kRespawnFlyFlag = 0.2f;
    inline static const glm::vec3 kRespawnMove{0.0f, 0.0f, 10.0f};
    inline static const glm::vec3 kBurstOffset{0.0f, 4.2f, 4.0f};
    inline static const glm::vec3 kBalloonForce{0.0f, 0.0f, -700.0f};
    static constexpr float kBalloonTime = 0.7f;

    eng::Handle<::sb::MoveParaliding> MoveParaliding;

    void SetWayPoint(eng::GameObject& other);
    void SetLine(eng::GameObject& other);
    void SetRespawn(eng::GameObject& other);
    void SetBalloon(eng::GameObject& other);
    void SetRock(eng::GameObject& other);
    // Waits `time` s (0: until the next frame), then makes the body kinematic.
    eng::Routine SetKine(float time);
    // A straight move by the offset a, then ac.
    void FlyParaliding(const glm::vec3& a, std::function<void()> ac);
    void ColliderBalloon();

protected:
    void FillActions() override;
};

}  // namespace sb

#pragma once
// GroundVehicle: the frame of the vehicles that drive on the track (car, armoured car, bike, snow vehicle,
// drilling machine). They react to the same five zones, burst balloons alike, and the ones that jump with
// their rotation held get it back a moment later through SetRota.
#include <glm/glm.hpp>

#include "game/vehicles/VehicleComponent.h"

namespace sb {

class GroundVehicle : public VehicleComponent {
public:
    inline static const glm::vec3 kBurstOffset{0.0f, 4.2f, 7.0f};

    virtual void SetWayPoint(eng::GameObject& other) = 0;
    virtual void SetLine(eng::GameObject& other) = 0;
    virtual void SetRespawn(eng::GameObject& other) = 0;
    virtual void SetRock(eng::GameObject& other) = 0;
    // The balloon bursts in front of the vehicle, with its sound, and is gone.
    virtual void SetBalloon(eng::GameObject& other);
    // The locks of the saved vehicle, as after a transformation.
    void SetRota();

    void Awake() override;

protected:
    void FillActions() final;
    // The jump to the world point a with every rotation held; the vehicle's own locks come back after
    // rotaDelay seconds (SetRota).
    void JumpHoldingRotation(const glm::vec3& a, float power, float time, float rotaDelay);
};

}  // namespace sb

#pragma once
// CarBot: the car model's component of a bot, and the pattern of the bots' ground vehicles (armoured car,
// bike, snow vehicle and drilling machine derive from it and change only what differs). A section zone
// gives the bot the section's speed and starts a vehicle choice; a ramp makes it jump; a section the
// vehicle cannot pass blocks it; hops, balloons, rocks and rotation zones are handled here.
#include <glm/glm.hpp>

#include "game/bots/BotVehicle.h"

namespace sb {

class CarBot : public BotVehicle {
public:
    bool ChangePath = false;

    void SetWayPoint(eng::GameObject& zone);
    void SetLine(eng::GameObject& zone);
    void SetRespawn(eng::GameObject& zone);
    void SetBalloon(eng::GameObject& zone);
    void SetLockRoY(eng::GameObject& zone);
    virtual void SetRock(eng::GameObject& zone);
    // The ramp jump and the hop: a jump to the point a, then the fly flag.
    virtual void AddForceForCar(const glm::vec3& a);

protected:
    void FillActions() override;
    // Topographies where this vehicle stands blocked (checkCar, speed 0).
    virtual bool Blocked(int topography) const;
    // The speed on a section it can pass (the section's speed is already set).
    virtual void PassSpeed() {}
    // The jump at a ramp.
    virtual void RampJump(eng::GameObject& zone);
    virtual glm::vec3 RespawnOffset() const { return {0.0f, 0.0f, 15.0f}; }
};

}  // namespace sb

#pragma once
// GroundBot: the behaviour of a bot's ground vehicles (car, armoured car, bike, snow vehicle, drilling
// machine), told once. A section zone gives the bot the section's speed and starts a vehicle choice; a ramp
// makes it jump; a section the vehicle cannot pass blocks it; hops, balloons, rocks and rotation zones are
// handled here. What differs between the vehicles is their row of GroundBotTraits.
#include <glm/glm.hpp>

#include "engine/routine/Routine.h"
#include "game/bots/BotVehicle.h"
#include "game/bots/GroundBotTraits.h"

namespace sb {

class GroundBot : public BotVehicle {
public:
    static constexpr float kPassEase = 0.1f;  // GroundBotTraits::PassSpeed::Eased
    inline static const glm::vec3 kBurstOffset{0.0f, 4.2f, 7.0f};

    explicit GroundBot(const GroundBotTraits& traits) : traits_(traits) {}

    const GroundBotTraits& Traits() const { return traits_; }

    void SetWayPoint(eng::GameObject& zone);
    void SetLine(eng::GameObject& zone);
    void SetRespawn(eng::GameObject& zone);
    void SetBalloon(eng::GameObject& zone);
    void SetLockRoY(eng::GameObject& zone);
    void SetRock(eng::GameObject& zone);
    // The ramp jump and the hop: a jump to the point a, then the fly flag.
    void AddForceForCar(const glm::vec3& a);

    void Awake() override;

protected:
    void FillActions() override;

private:
    void PassSpeed();
    // The fly flag alone, without the paraglider's glide.
    void FlyFlagOnly();
    eng::Routine FlyFlagLater();

    const GroundBotTraits& traits_;
};

}  // namespace sb

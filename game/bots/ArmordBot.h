#pragma once
// ArmordBot: the armoured car's component of a bot. As the car, except: it also stands blocked on swamp,
// sets the section's speed itself, stops and chooses again at a rock, and its ramp jump raises the fly flag
// after 0.1 s and retires the ramp's zone with the tag "None".
#include "engine/routine/Routine.h"
#include "game/bots/CarBot.h"

namespace sb {

class ArmordBot : public CarBot {
public:
    void SetRock(eng::GameObject& zone) override;
    void AddForceForCar(const glm::vec3& a) override;

protected:
    bool Blocked(int topography) const override;
    void PassSpeed() override;
    void RampJump(eng::GameObject& zone) override;

private:
    eng::Routine FlyFlag();
};

}  // namespace sb

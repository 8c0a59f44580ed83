#pragma once
// BikeBot: the bike's component of a bot. As the car, except: it passes the narrow trail but not swamp,
// eases into a section's speed over 0.1 s, jumps short and low at a ramp (raising the fly flag at once and
// again 0.5 s later, without the paraglider's glide), hops down-and-forward, and stops and chooses again at
// a rock.
#include "game/bots/CarBot.h"

namespace sb {

class BikeBot : public CarBot {
public:
    void SetRock(eng::GameObject& zone) override;
    void AddForceForCar(const glm::vec3& a) override;

    void Awake() override;

protected:
    bool Blocked(int topography) const override;
    void PassSpeed() override;
    void RampJump(eng::GameObject& zone) override;
    glm::vec3 RespawnOffset() const override { return {0.0f, -1.0f, 10.0f}; }

private:
    void FlyFlag();
};

}  // namespace sb

#pragma once
// HumanBot: the runner's component of a bot. A section zone (only once the race has started) gives the
// runner the section's speed and, where it can move, a vehicle choice; it climbs cliffs (6), is forced into
// the helicopter at chasms and walls (5, 10), jumps at ramps (7), stops at balloons and rocks, and levels
// itself when it lands on ground whose name ends in "1".
#include <glm/glm.hpp>

#include "engine/routine/Routine.h"
#include "game/bots/BotVehicle.h"

namespace eng {
class Animator;
}

namespace sb {

class HumanBot : public BotVehicle {
public:
    static constexpr int kClimbStatus = 2;

    eng::Handle<eng::Animator> Animator;  // the runner model's controller; parameter "status"

    void SetWayPoint(eng::GameObject& zone);
    void SetCheckHuman(eng::GameObject& zone);
    void SetRespawn(eng::GameObject& zone);
    void SetBalloon(eng::GameObject& zone);
    void SetLockRoY(eng::GameObject& zone);
    void SetRock(eng::GameObject& zone);
    // A jump to a, then the bot is airborne from the next frame on.
    eng::Routine FlyHuman(glm::vec3 a);

    void OnCollisionEnter(eng::GameObject& other) override;

protected:
    void FillActions() override;

private:
    void SetStatus(int status);
};

}  // namespace sb

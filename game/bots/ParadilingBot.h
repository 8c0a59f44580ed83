#pragma once
// ParadilingBot: the paraglider's component of a bot. A section zone (never consumed) sets the section's
// speed and starts a choice, except on a ramp (7), where the bot takes off onto the ramp's fly path. A
// landing zone puts a gliding bot back on its path; hops glide on, balloons stop it, rocks stop it and
// start a choice.
#include <glm/glm.hpp>

#include "engine/routine/Routine.h"
#include "game/bots/BotVehicle.h"

namespace sb {

class ParadilingBot : public BotVehicle {
public:
    void SetWayPoint(eng::GameObject& zone);
    void SetLine(eng::GameObject& zone);
    void SetRespawn(eng::GameObject& zone);
    void SetBalloon(eng::GameObject& zone);
    void SetRock(eng::GameObject& zone);
    // A short move to a, then the bot is airborne 0.5 s later.
    eng::Routine FlyParaliding(glm::vec3 a);

protected:
    void FillActions() override;
};

}  // namespace sb

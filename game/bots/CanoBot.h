#pragma once
// CanoBot: the canoe's component of a bot (the kayak's derives from it). At a section zone (never
// consumed) it stops where it cannot pass, then eases over 0.1 s into the speed the section gives after it
// started a vehicle choice; the lake itself is crossed by the bot's change step.
#include "game/bots/BotVehicle.h"

namespace sb {

class CanoBot : public BotVehicle {
public:
    bool ChangePath = false;

    void SetWayPoint(eng::GameObject& zone);

protected:
    void OnZone(eng::GameObject& zone) override;
};

}  // namespace sb

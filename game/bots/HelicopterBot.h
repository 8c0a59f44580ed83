#pragma once
// HelicopterBot: the helicopter's component of a bot. A "WallHelicopter" zone past a chasm or a wall gives
// the bot the section and starts a choice (short, as the bot is in the helicopter); a second such zone within
// 3 s is ignored, and one with a chasm or wall just ahead is passed by (the bot flies on over it). Balloons
// burst harmlessly.
#include "game/bots/BotVehicle.h"

namespace sb {

class HelicopterBot : public BotVehicle {
public:
    static constexpr float kRearm = 3.0f;

    bool Check = true;  // the section zones are armed

    void CheckCollider() { Check = true; }

    void Awake() override;

protected:
    void OnZone(eng::GameObject& zone) override;
};

}  // namespace sb

#pragma once
// TruotTuyetBot: the snow vehicle's component of a bot. As the car, except: it eases into a section's
// speed over 0.1 s, levels and locks every rotation axis before a jump, and at a rock it stops and then
// chooses again.
#include "game/bots/GroundBot.h"

namespace sb {

class TruotTuyetBot : public GroundBot {
public:
    TruotTuyetBot() : GroundBot(GroundBotTraits::kSnowVehicle) {}

    bool CheckLog = false;
};

}  // namespace sb

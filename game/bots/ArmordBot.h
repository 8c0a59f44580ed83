#pragma once
// ArmordBot: the armoured car's component of a bot. As the car, except: it also stands blocked on swamp,
// sets the section's speed itself, stops and chooses again at a rock, and its ramp jump raises the fly flag
// after 0.1 s and retires the ramp's zone with the tag "None".
#include "game/bots/GroundBot.h"

namespace sb {

class ArmordBot : public GroundBot {
public:
    ArmordBot() : GroundBot(GroundBotTraits::kArmoredCar) {}

    bool ChangePath = false;
};

}  // namespace sb

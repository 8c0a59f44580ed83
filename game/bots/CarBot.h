#pragma once
// CarBot: the car model's component of a bot, the pattern of the bots' ground vehicles (GroundBot).
#include "game/bots/GroundBot.h"

namespace sb {

class CarBot : public GroundBot {
public:
    CarBot() : GroundBot(GroundBotTraits::kCar) {}

    bool ChangePath = false;
};

}  // namespace sb

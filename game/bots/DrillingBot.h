#pragma once
// DrillingBot: the drilling machine's component of a bot. As the car, except: it sets a section's speed at
// once, levels and locks every rotation axis before a jump (fly flag after 0.3 s), and breaks a rock and
// drives on.
#include "game/bots/GroundBot.h"

namespace sb {

class DrillingBot : public GroundBot {
public:
    DrillingBot() : GroundBot(GroundBotTraits::kDrilling) {}

    bool g = false;
};

}  // namespace sb

#pragma once
// BikeBot: the bike's component of a bot. As the car, except: it passes the narrow trail but not swamp,
// eases into a section's speed over 0.1 s, jumps short and low at a ramp (raising the fly flag at once and
// again 0.5 s later, without the paraglider's glide), hops down-and-forward, and stops and chooses again at
// a rock.
#include "game/bots/GroundBot.h"

namespace sb {

class BikeBot : public GroundBot {
public:
    BikeBot() : GroundBot(GroundBotTraits::kBike) {}
};

}  // namespace sb

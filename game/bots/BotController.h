#pragma once
// BotController: holds the race's bots and starts them together when the race starts.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace sb {

class Bots;

class BotController : public eng::Component {
public:
    std::vector<eng::Handle<Bots>> bots;

    // Continute() on every bot, in order.
    void PlayBot();
};

}  // namespace sb

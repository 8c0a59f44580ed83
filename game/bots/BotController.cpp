/*
 * Starts the race's bots together, skipping handles that resolve to nothing.
 */
#include "game/bots/BotController.h"

#include "game/bots/Bots.h"

namespace sb {

void BotController::PlayBot() {
    for (auto& b : bots)
        if (Bots* bot = b.get()) bot->Continute();
}

}  // namespace sb

/*
 * Passes the end of a transformation clip on to the racer that owns the model: the operation
 * registered in Awake ends in SetEvent on the player's controller or SetActive on a bot. The owner
 * is kept in a handle filled on enabling, and looked up again at the event if that handle is
 * empty.
 */
#include "game/player/EventAniPlayer.h"

#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "game/bots/Bots.h"
#include "game/core/GameController.h"
#include "game/player/MoveController.h"

namespace sb {

void EventAniPlayer::Awake() {
    RegisterOperation("EventEndAni", [this] { EventEndAni(); });
}

void EventAniPlayer::OnEnable() {
    // A model that is shown while the scene is still being built may come before the game controller;
    // EventEndAni looks again then.
    if (GameController::ins) FindOwner();
}

bool EventAniPlayer::FindOwner() {
    GameController* g = GameController::ins;
    if (!g) {
        eng::Log::Error("EventAniPlayer on \"" + gameObject().name() + "\": no game controller");
        return false;
    }
    if (IsPlayer) {
        Player = g->MoveController;
        return Player.get() != nullptr;
    }
    // Valid indices run from 0 to size - 1: with 4 bots, 3 passes, while 4 and -1 are logged and
    // refused before the cast to size_t.
    if (idBot < 0 || idBot >= static_cast<int>(g->bots.size())) {
        eng::Log::Error("EventAniPlayer on \"" + gameObject().name() + "\": idBot " + std::to_string(idBot) +
                        " is not in the game controller's bots (" + std::to_string(g->bots.size()) + ")");
        return false;
    }
    Bot = g->bots[static_cast<size_t>(idBot)];
    return Bot.get() != nullptr;
}

void EventAniPlayer::EventEndAni() {
    if (IsPlayer) {
        if (!Player.get() && !FindOwner()) return;
        Player->SetEvent();
        return;
    }
    if (!Bot.get() && !FindOwner()) return;
    Bot->SetActive();
}

}  // namespace sb

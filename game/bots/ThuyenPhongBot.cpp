/*
 * Takes rock zones for itself, reporting the hit to the bot and then pausing the lake crossing,
 * and passes other zones on to the canoe's handler.
 */
#include "game/bots/ThuyenPhongBot.h"

#include "engine/scene/GameObject.h"
#include "game/bots/Bots.h"
#include "game/core/Const.h"
#include "game/vehicles/MoveCano.h"

namespace sb {

void ThuyenPhongBot::OnZone(eng::GameObject& zone) {
    if (zone.CompareTag(Const::Rock)) {
        SetRock(zone);
        return;
    }
    CanoBot::OnZone(zone);
}

void ThuyenPhongBot::SetRock(eng::GameObject& zone) {
    if (::sb::Bots* b = Bot()) b->HitRock(zone);
    if (::sb::MoveCano* m = MoveCano.get()) m->PauseMoveCano();
}

}  // namespace sb

/*
 * Eases into the bot's section speed over 0.1 s, locks rotation before handing a jump to the car's
 * code, and at a rock stops before it marks the bot.
 */
#include "game/bots/TruotTuyetBot.h"

#include "engine/scene/GameObject.h"
#include "game/bots/Bots.h"
#include "game/player/ProccessAxis.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

void TruotTuyetBot::PassSpeed() {
    if (::sb::SetSpeed* s = Speed()) s->SetSpeedBot(BotSpeed(), 0.1f);
}

void TruotTuyetBot::AddForceForCar(const glm::vec3& a) {
    if (::sb::ProccessAxis* axis = Axis()) axis->LockFullRotation();
    CarBot::AddForceForCar(a);
}

void TruotTuyetBot::SetRock(eng::GameObject&) {
    if (::sb::SetSpeed* s = Speed()) s->SetSpeedBotNow(0);
    if (::sb::Bots* b = Bot()) b->SetRock(true);
}

}  // namespace sb

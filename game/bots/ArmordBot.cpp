/*
 * Replaces some of CarBot's reactions for the armoured car, acting on the bot and its speed
 * component only when they are set.
 */
#include "game/bots/ArmordBot.h"

#include "engine/scene/GameObject.h"
#include "game/bots/Bots.h"
#include "game/core/Const.h"
#include "game/core/Terrain.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

// Swamp is added to whatever blocks the car, so a change in CarBot::Blocked applies here too.
bool ArmordBot::Blocked(int t) const { return CarBot::Blocked(t) || t == Terrain::Swamp; }

void ArmordBot::PassSpeed() {
    if (::sb::SetSpeed* s = Speed()) s->SetSpeedNow(BotSpeed());
}

void ArmordBot::RampJump(eng::GameObject& zone) {
    CarBot::RampJump(zone);
    // Retagged after the base call, so the zone still has its own tag while CarBot handles the
    // jump.
    zone.setTag(Const::None);
}

void ArmordBot::AddForceForCar(const glm::vec3& a) {
    if (::sb::Bots* b = Bot()) b->AddForceBot(a, 2.0f, 0, 0.6f, eng::Ease::Linear);
    StartRoutine(FlyFlag());
}

eng::Routine ArmordBot::FlyFlag() {
    co_await eng::WaitForSeconds(0.1f);
    SetCheckFly();
}

void ArmordBot::SetRock(eng::GameObject&) {
    if (::sb::Bots* b = Bot()) b->SetRock(true);
    if (::sb::SetSpeed* s = Speed()) s->SetSpeedBotNow(0);
}

}  // namespace sb

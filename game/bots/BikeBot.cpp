/*
 * Gives the bike its own blocked sections, speed change and jump in place of CarBot's.
 */
#include "game/bots/BikeBot.h"

#include "engine/scene/GameObject.h"
#include "game/bots/Bots.h"
#include "game/core/Terrain.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

void BikeBot::Awake() {
    CarBot::Awake();
    // AddForceForCar schedules the repeat by this name, so the two strings must match.
    RegisterOperation("BikeFlyFlag", [this] { FlyFlag(); });
}

bool BikeBot::Blocked(int t) const {
    // A complete list that does not consult CarBot::Blocked, so changes there do not reach the
    // bike.
    return t == Terrain::Stairs || t == Terrain::Chasm || t == Terrain::Cliff || t == Terrain::Stones ||
           t == Terrain::Wall || t == Terrain::Swamp;
}

void BikeBot::PassSpeed() {
    if (::sb::SetSpeed* s = Speed()) s->SetSpeedBot(BotSpeed(), 0.1f);
}

// The target is relative to the bot: from (1, 0, 20) it jumps toward (1, 4, 30).
void BikeBot::RampJump(eng::GameObject&) { AddForceForCar(BotPosition() + glm::vec3(0.0f, 4.0f, 10.0f)); }

void BikeBot::AddForceForCar(const glm::vec3& a) {
    if (::sb::Bots* b = Bot()) b->AddForceBot(a, 0.5f, 0, 0.8f, eng::Ease::Linear);
    FlyFlag();
    // The repeat has an effect only if the flag was cleared in the meantime.
    Invoke("BikeFlyFlag", 0.5f);
}

void BikeBot::FlyFlag() {
    if (::sb::Bots* b = Bot()) b->checkFly = true;
}

void BikeBot::SetRock(eng::GameObject&) {
    if (::sb::Bots* b = Bot()) b->SetRock(true);
    if (::sb::SetSpeed* s = Speed()) s->SetSpeedBotNow(0);
}

}  // namespace sb

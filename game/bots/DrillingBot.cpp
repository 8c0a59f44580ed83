/*
 * Gives the drilling machine its own answers to passing a section, jumping and meeting a rock,
 * where it keeps its vehicle and goes on.
 */
#include "game/bots/DrillingBot.h"

#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "game/bots/Bots.h"
#include "game/player/ProccessAxis.h"
#include "game/vehicles/Rock.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

void DrillingBot::PassSpeed() {
    if (::sb::SetSpeed* s = Speed()) s->SetSpeedBotNow(BotSpeed());
}

void DrillingBot::AddForceForCar(const glm::vec3& a) {
    if (::sb::ProccessAxis* axis = Axis()) axis->LockFullRotation();
    if (::sb::Bots* b = Bot()) b->AddForceBot(a, 2.0f, 0, 0.6f, eng::Ease::Linear);
    Invoke("SetCheckFly", 0.3f);
}

void DrillingBot::SetRock(eng::GameObject& zone) {
    // Passing false only clears the remembered rock and starts no vehicle choice; that happens
    // even when the zone turns out to have no Rock to destroy.
    if (::sb::Bots* b = Bot()) b->SetRock(false);
    if (Rock* rock = zone.GetComponent<Rock>()) {
        rock->DestroyRock();
    } else {
        eng::Log::Error(gameObject().name() + ": rock zone \"" + zone.name() + "\" has no Rock");
    }
}

}  // namespace sb

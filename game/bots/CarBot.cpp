/*
 * Turns the zones a bot's car enters into driving: a table keyed by zone tag picks the handler,
 * which acts on the bot and its speed component. A section zone first updates the bot's section,
 * then ends in a jump, a stop or a new speed. Ramp and respawn zones share one jump routine and
 * differ only in the offset they add to the bot's position.
 */
#include "game/bots/CarBot.h"

#include "engine/scene/GameObject.h"
#include "game/bots/Bots.h"
#include "game/core/Const.h"
#include "game/core/Terrain.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

void CarBot::FillActions() {
    action[Const::WayPoint] = [this](eng::GameObject& z) { SetWayPoint(z); };
    action[Const::line] = [this](eng::GameObject& z) { SetLine(z); };
    action[Const::Respawn] = [this](eng::GameObject& z) { SetRespawn(z); };
    action[Const::balloon] = [this](eng::GameObject& z) { SetBalloon(z); };
    action[Const::LockRotationY] = [this](eng::GameObject& z) { SetLockRoY(z); };
    action[Const::Rock] = [this](eng::GameObject& z) { SetRock(z); };
}

bool CarBot::Blocked(int t) const {
    return t == Terrain::Stairs || t == Terrain::Chasm || t == Terrain::Cliff || t == Terrain::Stones ||
           t == Terrain::Trail || t == Terrain::Wall;
}

void CarBot::SetWayPoint(eng::GameObject& zone) {
    std::optional<int> id = ZoneL(zone);
    if (!id) return;
    idPath = *id;
    // The zone is consumed before the bot is looked up, so it is used up even when there is no bot
    // to act on it.
    Consume(zone, Const::Untagged);
    ::sb::Bots* b = Bot();
    if (!b) return;
    b->SetTopoAndBot(idPath);
    if (idPath == Terrain::Ramp) {
        RampJump(zone);
        return;
    }
    if (Blocked(idPath)) {
        b->checkCar = true;
        if (::sb::SetSpeed* s = Speed()) s->SetSpeedBotNow(0);
        return;
    }
    PassSpeed();
}

void CarBot::RampJump(eng::GameObject&) { AddForceForCar(BotPosition() + glm::vec3(0.0f, 5.0f, 20.0f)); }

void CarBot::AddForceForCar(const glm::vec3& a) {
    if (::sb::Bots* b = Bot()) b->AddForceBot(a, 2.0f, 0, 0.6f, eng::Ease::Linear);
    // The jump takes 0.6 s, so this call comes about 0.1 s before its end.
    Invoke("SetCheckFly", 0.5f);
}

void CarBot::SetLine(eng::GameObject& zone) {
    // The empty test has to come first, because back() on an empty string is undefined.
    if (zone.name().empty() || zone.name().back() != '1') return;
    if (::sb::Bots* b = Bot()) b->checkCar = true;
}

void CarBot::SetRespawn(eng::GameObject&) { AddForceForCar(BotPosition() + RespawnOffset()); }

void CarBot::SetBalloon(eng::GameObject& zone) {
    // The car drives on through the balloon.
    Burst(glm::vec3(0.0f, 4.2f, 7.0f));
    zone.SetActive(false);
}

void CarBot::SetLockRoY(eng::GameObject&) {
    if (::sb::Bots* b = Bot()) b->LockRotationY();
}

void CarBot::SetRock(eng::GameObject&) {
    // The car stops at the rock and chooses again, or with no choice pending it would stand there for good.
    if (::sb::SetSpeed* s = Speed()) s->SetSpeedBotNow(0);
    // Passing true starts the vehicle choice inside the call, so the speed is already zero when
    // the choice begins.
    if (::sb::Bots* b = Bot()) b->SetRock(true);
}

}  // namespace sb

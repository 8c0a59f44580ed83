/*
 * Maps zone tags to the paraglider's handlers. A section zone stores its id and sets the speed,
 * then either starts a vehicle choice or, on a ramp, hands the bot the fly path attached to the
 * zone. A line zone ends the glide when the controller accepts the landing, and a respawn zone
 * starts a hop that raises checkFly after a delay.
 */
#include "game/bots/ParadilingBot.h"

#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "game/bots/Bots.h"
#include "game/core/Const.h"
#include "game/core/SetPathFly.h"
#include "game/core/Terrain.h"
#include "game/core/ZoneNames.h"
#include "game/vehicles/MoveParaliding.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

void ParadilingBot::FillActions() {
    action[Const::WayPoint] = [this](eng::GameObject& z) { SetWayPoint(z); };
    action[Const::line] = [this](eng::GameObject& z) { SetLine(z); };
    action[Const::balloon] = [this](eng::GameObject& z) { SetBalloon(z); };
    action[Const::Respawn] = [this](eng::GameObject& z) { SetRespawn(z); };
    action[Const::Rock] = [this](eng::GameObject& z) { SetRock(z); };
}

void ParadilingBot::SetWayPoint(eng::GameObject& zone) {
    std::optional<int> id = ZoneL(zone);
    if (!id) return;
    idPath = *id;
    ::sb::Bots* b = Bot();
    if (!b) return;
    b->SetTopographics(idPath);
    if (::sb::SetSpeed* s = Speed()) s->SetSpeedBotNow(b->GetSpeedVeheicle());
    // A ramp skips the choice, since the bot is to leave the ground here. By now the section's
    // speed is set, so a ramp without a path still changes the speed.
    if (idPath != Terrain::Ramp) {
        b->ProccessBot(idPath);
        return;
    }
    const SetPathFly* fly = zone.GetComponent<SetPathFly>();
    if (!fly) {
        eng::Log::Error(gameObject().name() + ": ramp zone \"" + zone.name() + "\" has no SetPathFly");
        return;
    }
    b->SetPathManager(fly->Path, true, true, true);
}

void ParadilingBot::SetLine(eng::GameObject& zone) {
    // An unreadable landing name counts as the road.
    const int topography = ZoneNames::TwoDigitsAfter(zone.name(), 'P').value_or(Terrain::Road);
    ::sb::Bots* b = Bot();
    // The glide tween is paused only if SetCheckFly returns true for this landing; otherwise it is
    // left alone.
    if (b && b->SetCheckFly(topography))
        if (::sb::MoveParaliding* m = MoveParaliding.get()) m->PauseTween();
}

eng::Routine ParadilingBot::FlyParaliding(glm::vec3 a) {
    if (::sb::Bots* b = Bot()) b->AddForceBot(a, 1.0f, 0, 0.7f, eng::Ease::Linear);
    // The wait is shorter than the 0.7 given to the move, so checkFly does not wait for the hop to
    // end.
    co_await eng::WaitForSeconds(0.5f);
    if (::sb::Bots* b = Bots.get()) b->checkFly = true;
}

void ParadilingBot::SetRespawn(eng::GameObject&) {
    StartRoutine(FlyParaliding(BotPosition() + glm::vec3(0.0f, 0.0f, 10.0f)));
    // This falls due 0.3 s before the routine's own wait of 0.5 s is over.
    Invoke("MoveObject", 0.2f);
}

void ParadilingBot::SetBalloon(eng::GameObject& zone) {
    Burst(glm::vec3(0.0f, 4.2f, 4.0f));
    if (::sb::Bots* b = Bot()) b->StartBallon(glm::vec3(0.0f), ::sb::Bots::kBalloonStop);
    zone.SetActive(false);
}

void ParadilingBot::SetRock(eng::GameObject& zone) {
    if (::sb::Bots* b = Bot()) b->HitRock(zone);
    // Stopping last makes 0 the speed that stands, whatever HitRock did to it.
    if (::sb::SetSpeed* s = Speed()) s->SetSpeedBotNow(0);
}

}  // namespace sb

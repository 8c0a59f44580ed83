/*
 * Maps the tags of the zones a bot on foot can enter to handlers that steer the bot's controller,
 * speed and animation. A section zone yields an id that is kept in idPath and then decides speed,
 * climbing and the vehicle choice. Ramps and respawn zones share one routine, which starts a jump
 * and raises checkFly a frame later.
 */
#include "game/bots/HumanBot.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/bots/Bots.h"
#include "game/core/Const.h"
#include "game/core/Terrain.h"
#include "game/player/ProccessAxis.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

void HumanBot::FillActions() {
    action[Const::WayPoint] = [this](eng::GameObject& z) { SetWayPoint(z); };
    action[Const::checkHuman] = [this](eng::GameObject& z) { SetCheckHuman(z); };
    action[Const::Respawn] = [this](eng::GameObject& z) { SetRespawn(z); };
    action[Const::balloon] = [this](eng::GameObject& z) { SetBalloon(z); };
    action[Const::LockRotationY] = [this](eng::GameObject& z) { SetLockRoY(z); };
    action[Const::Rock] = [this](eng::GameObject& z) { SetRock(z); };
}

void HumanBot::SetStatus(int status) {
    if (eng::Animator* a = Animator.get()) a->SetInteger(Const::status, status);
}

void HumanBot::SetWayPoint(eng::GameObject& zone) {
    ::sb::Bots* b = Bot();
    // Before the start the zone stays armed: the runner takes it when it enters it again.
    if (!b || !b->IsStartGame) return;
    // The zone is used up before its name is read, so one without a readable id is spent too.
    Consume(zone, Const::Untagged);
    std::optional<int> id = ZoneL(zone);
    if (!id) return;
    idPath = *id;
    b->SetTopographics(idPath);
    ::sb::SetSpeed* s = Speed();
    if (s) s->SetSpeedBotNow(b->GetSpeedVeheicle());
    if (idPath == Terrain::Cliff) {
        SetStatus(kClimbStatus);
    } else if (b->GetSpeedVeheicle() != 0) {
        // Where the runner cannot move it makes no choice here.
        b->ProccessBot(idPath);
        // This is reached only with a nonzero speed off the cliff; on a section with speed 0 the
        // animator keeps its last status.
        SetStatus(0);
    }
    // This also starts the choice when the section's speed is 0, which the branch above leaves
    // out. The speed is zeroed last, so it overrides the one set from the section.
    if (Terrain::IsHelicopterOnly(idPath)) {
        b->ProccessBot(idPath);
        if (s) s->SetSpeedBotNow(0);
    }
    // The target is relative to the bot: from (0, 0, 100) the jump aims at (0, 3, 107).
    if (idPath == Terrain::Ramp) {
        if (::sb::ProccessAxis* axis = Axis()) axis->LockRotXYZPosX();
        StartRoutine(FlyHuman(BotPosition() + glm::vec3(0.0f, 3.0f, 7.0f)));
    }
}

// The target is taken by value because a routine can outlive the temporary passed to it. After the
// wait the bot is fetched again, as it may be gone by then.
eng::Routine HumanBot::FlyHuman(glm::vec3 a) {
    if (::sb::Bots* b = Bot()) b->AddForceBot(a, 2.0f, 0, 0.6f, eng::Ease::Linear);
    co_await eng::NextFrame();
    if (::sb::Bots* b = Bots.get()) b->checkFly = true;
}

// Updates only the id and the climbing status; speed, choice and the zone's tag stay as they are.
void HumanBot::SetCheckHuman(eng::GameObject& zone) {
    std::optional<int> id = ZoneL(zone);
    if (!id) return;
    idPath = *id;
    if (idPath == Terrain::Cliff) SetStatus(kClimbStatus);
}

void HumanBot::SetRespawn(eng::GameObject&) {
    StartRoutine(FlyHuman(BotPosition() + glm::vec3(0.0f, 0.0f, 5.0f)));
}

void HumanBot::SetBalloon(eng::GameObject& zone) {
    if (::sb::ProccessAxis* axis = Axis()) axis->LockRotXYZPosX();
    if (::sb::Bots* b = Bot()) b->StartBallon(glm::vec3(0.0f), ::sb::Bots::kBalloonStop);
    Burst(glm::vec3(0.0f, 4.2f, 4.0f));
    zone.SetActive(false);
}

void HumanBot::SetLockRoY(eng::GameObject&) {
    if (::sb::Bots* b = Bot()) b->LockRotationY();
}

void HumanBot::SetRock(eng::GameObject& zone) {
    if (::sb::Bots* b = Bot()) b->HitRock(zone);
    if (::sb::SetSpeed* s = Speed()) s->SetSpeedBotNow(0);
}

void HumanBot::OnCollisionEnter(eng::GameObject& other) {
    // The empty test must come before back(), which is undefined on an empty string.
    if (!other.CompareTag(Const::line) || other.name().empty() || other.name().back() != '1') return;
    if (::sb::Bots* b = Bots.get()) {
        b->LockRotationX();
        b->setRotation();
    }
}

}  // namespace sb

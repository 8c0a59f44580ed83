/*
 * Holds the zone behaviour shared by the bots' ground vehicles, with the differences between them
 * read from traits_ rather than written as overrides. A zone's tag selects a handler from the
 * action table. A section zone leads to a jump, a stop or PassSpeed, while a respawn zone goes
 * straight to the jump. The handlers change the shared Bots object and its speed component, and
 * skip whichever of the two is absent.
 */
#include "game/bots/GroundBot.h"

#include "engine/scene/GameObject.h"
#include "game/bots/Bots.h"
#include "game/core/Const.h"
#include "game/core/Terrain.h"
#include "game/player/ProccessAxis.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

using FlyFlag = GroundBotTraits::FlyFlag;

void GroundBot::Awake() {
    BotVehicle::Awake();
    // Invoke finds its target by name, so the operation must be registered here before a jump with
    // the AtOnceAndLater flag asks for it.
    RegisterOperation("FlyFlagOnly", [this] { FlyFlagOnly(); });
}

void GroundBot::FillActions() {
    action[Const::WayPoint] = [this](eng::GameObject& z) { SetWayPoint(z); };
    action[Const::line] = [this](eng::GameObject& z) { SetLine(z); };
    action[Const::Respawn] = [this](eng::GameObject& z) { SetRespawn(z); };
    action[Const::balloon] = [this](eng::GameObject& z) { SetBalloon(z); };
    action[Const::LockRotationY] = [this](eng::GameObject& z) { SetLockRoY(z); };
    action[Const::Rock] = [this](eng::GameObject& z) { SetRock(z); };
}

void GroundBot::SetWayPoint(eng::GameObject& zone) {
    std::optional<int> id = ZoneL(zone);
    if (!id) return;
    idPath = *id;
    Consume(zone, Const::Untagged);
    ::sb::Bots* b = Bot();
    if (!b) return;
    b->SetTopoAndBot(idPath);
    // The ramp is tested before the blocked set, so a ramp leads to a jump even for a vehicle
    // whose blocked set contains it.
    if (idPath == Terrain::Ramp) {
        AddForceForCar(BotPosition() + traits_.rampJump);
        if (traits_.rampFiresOnce) Consume(zone, Const::None);
        return;
    }
    if (traits_.blocked.Has(idPath)) {
        b->checkCar = true;
        if (::sb::SetSpeed* s = Speed()) s->SetSpeedBotNow(0);
        return;
    }
    PassSpeed();
}

void GroundBot::PassSpeed() {
    using P = GroundBotTraits::PassSpeed;
    // Kept leaves the current speed untouched; its case in the switch below is there only to cover
    // the whole enumeration.
    if (traits_.passSpeed == P::Kept) return;
    ::sb::SetSpeed* s = Speed();
    if (!s) return;
    switch (traits_.passSpeed) {
        case P::Now:
            s->SetSpeedNow(BotSpeed());
            break;
        case P::Eased:
            s->SetSpeedBot(BotSpeed(), kPassEase);
            break;
        case P::BotNow:
            s->SetSpeedBotNow(BotSpeed());
            break;
        case P::Kept:
            break;
    }
}

void GroundBot::AddForceForCar(const glm::vec3& a) {
    if (traits_.locksBeforeJump)
        if (::sb::ProccessAxis* axis = Axis()) axis->LockFullRotation();
    // The target is an absolute position: the callers have already added their offset to where the
    // bot stands now.
    if (::sb::Bots* b = Bot()) b->AddForceBot(a, traits_.jumpHeight, 0, traits_.jumpTime, eng::Ease::Linear);
    switch (traits_.flyFlag) {
        case FlyFlag::Delayed:
            Invoke("SetCheckFly", traits_.flyFlagAfter);
            break;
        case FlyFlag::Routine:
            StartRoutine(FlyFlagLater());
            break;
        // The flag is raised now and once more after the delay, so it is up again even if
        // something such as Bots::Rejoin cleared it in between.
        case FlyFlag::AtOnceAndLater:
            FlyFlagOnly();
            Invoke("FlyFlagOnly", traits_.flyFlagAfter);
            break;
    }
}

eng::Routine GroundBot::FlyFlagLater() {
    co_await eng::WaitForSeconds(traits_.flyFlagAfter);
    SetCheckFly();
}

void GroundBot::FlyFlagOnly() {
    if (::sb::Bots* b = Bot()) b->checkFly = true;
}

void GroundBot::SetLine(eng::GameObject& zone) {
    if (zone.name().empty() || zone.name().back() != '1') return;
    if (::sb::Bots* b = Bot()) b->checkCar = true;
}

void GroundBot::SetRespawn(eng::GameObject&) { AddForceForCar(BotPosition() + traits_.respawnJump); }

void GroundBot::SetBalloon(eng::GameObject& zone) {
    // The vehicle drives on through the balloon.
    Burst(kBurstOffset);
    zone.SetActive(false);
}

void GroundBot::SetLockRoY(eng::GameObject&) {
    if (::sb::Bots* b = Bot()) b->LockRotationY();
}

void GroundBot::SetRock(eng::GameObject& zone) {
    // HitRock starts a vehicle choice within the call, so the order of the two steps matters. With
    // StopThenChoose the bot is already standing when the choice begins; with ChooseThenStop the
    // zero is written last and replaces a speed set during the choice. Break leaves the speed
    // alone here, and BreakRock clears the remembered rock before destroying it.
    switch (traits_.rock) {
        case GroundBotTraits::Rock::StopThenChoose:
            // Stopped at the rock, it chooses again, or with no choice pending it would stand there for good.
            if (::sb::SetSpeed* s = Speed()) s->SetSpeedBotNow(0);
            if (::sb::Bots* b = Bot()) b->HitRock(zone);
            break;
        case GroundBotTraits::Rock::ChooseThenStop:
            if (::sb::Bots* b = Bot()) b->HitRock(zone);
            if (::sb::SetSpeed* s = Speed()) s->SetSpeedBotNow(0);
            break;
        case GroundBotTraits::Rock::Break:
            if (::sb::Bots* b = Bot()) b->BreakRock(zone);
            break;
    }
}

}  // namespace sb

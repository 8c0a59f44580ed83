// Bots: rocks: a rock stops every vehicle but the drilling machine, which breaks it and drives on. The bot
// remembers the rock it met while it stands in front of it.
#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "game/bots/Bots.h"
#include "game/core/Const.h"
#include "game/core/VehicleId.h"
#include "game/vehicles/Rock.h"

namespace sb {

void Bots::SetRock(bool status) {
    isRock = status;
    if (!status) rockZone_ = {};
    if (status) ProccessBot(idPath);
}

void Bots::HitRock(eng::GameObject& zone) {
    const bool again = isRock && rockZone_.get() == &zone;
    rockZone_ = eng::Handle<eng::GameObject>(&zone);
    if (!again) {
        SetRock(true);
        return;
    }
    // Met again where it stands (the zone hears each vehicle shown in it): a fresh choice here would forget
    // the vehicles that have already stood at this rock, and the bot could swap between them for good.
    FailHere();
    StartChoice(idPath);
}

void Bots::BreakRock(eng::GameObject& zone) {
    SetRock(false);
    if (Rock* rock = zone.GetComponent<Rock>()) {
        rock->DestroyRock();
    } else {
        eng::Log::Error("Bots " + std::to_string(idBot) + ": rock zone \"" + zone.name() + "\" has no Rock");
    }
}

bool Bots::RockAhead() const {
    const eng::GameObject* zone = rockZone_.get();
    return isRock && zone && zone->CompareTag(Const::Rock);
}

void Bots::BreakRockAtHand() {
    eng::GameObject* zone = rockZone_.get();
    if (idVehicle != VehicleId::Drilling || !RockAhead()) return;
    if (zone->transform().position().z - transform().position().z <= kRockReach) BreakRock(*zone);
}

void Bots::ForgetRockBehind() {
    // Past the rock (carried over it on the water, or shown beyond it in a vehicle that meets no zone), the
    // bot has nothing in front that stops it: a rock held on for good would keep every later lake crossing
    // from going on and every later section's vehicle from being kept.
    if (!isRock) return;
    if (const eng::GameObject* zone = rockZone_.get();
        zone && transform().position().z > zone->transform().position().z + kPastRock) {
        isRock = false;
        rockZone_ = {};
    }
}

}  // namespace sb

/*
 * Routes a bot's trigger contacts to the handler for the zone's tag and gives the vehicle
 * components shared helpers. OnTriggerEnter looks the tag up in action and passes unknown tags to
 * OnZone. Bot, Speed and Axis log a missing component and return null, so their callers test the
 * result. SetCheckFly marks the bot airborne and may schedule the "MoveObject" operation that
 * Awake registers.
 */
#include "game/bots/BotVehicle.h"

#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "game/bots/Bots.h"
#include "game/core/VehicleId.h"
#include "game/core/ZoneNames.h"
#include "game/race/EffectsManager.h"
#include "game/vehicles/MoveParaliding.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

void BotVehicle::Awake() {
    RegisterOperation("SetCheckFly", [this] { SetCheckFly(); });
    RegisterOperation("MoveObject", [this] {
        if (::sb::MoveParaliding* m = MoveParaliding.get()) m->MoveObject();
    });
}

void BotVehicle::Start() { EnsureActions(); }

void BotVehicle::EnsureActions() {
    if (filled_) return;
    // Set before FillActions runs, so the table is filled once even if the call leads back here.
    filled_ = true;
    FillActions();
}

void BotVehicle::OnTriggerEnter(eng::GameObject& other) {
    // Covers a contact that comes before Start; with an empty table the zone would wrongly fall
    // through to OnZone.
    EnsureActions();
    auto it = action.find(other.tag());
    if (it == action.end()) {
        OnZone(other);
        return;
    }
    Action handler = it->second;  // a handler may retag the zone
    handler(other);
}

// The optional keeps a missing number apart from a valid 0.
std::optional<int> BotVehicle::ZoneL(const eng::GameObject& zone) const {
    std::optional<int> id = ZoneNames::TwoDigitsAfter(zone.name(), 'L');
    if (!id)
        eng::Log::Error(gameObject().name() + ": zone \"" + zone.name() +
                        "\" has no two digits after its \"L\"");
    return id;
}

std::optional<int> BotVehicle::ZoneP(const eng::GameObject& zone) const {
    std::optional<int> id = ZoneNames::TwoDigitsAfter(zone.name(), 'P');
    if (!id)
        eng::Log::Error(gameObject().name() + ": zone \"" + zone.name() +
                        "\" has no two digits after its \"P\"");
    return id;
}

void BotVehicle::Consume(eng::GameObject& zone, const std::string& tag) const {
    // The bot is told before the retag, while the zone still carries its original tag.
    if (::sb::Bots* b = Bots.get()) b->Consumed(zone);
    zone.setTag(tag);
}

::sb::Bots* BotVehicle::Bot() const {
    ::sb::Bots* b = Bots.get();
    if (!b) eng::Log::Error(gameObject().name() + ": no bot (field Bots)");
    return b;
}

::sb::SetSpeed* BotVehicle::Speed() const {
    ::sb::SetSpeed* s = SetSpeed.get();
    if (!s) eng::Log::Error(gameObject().name() + ": no speed component (field SetSpeed)");
    return s;
}

::sb::ProccessAxis* BotVehicle::Axis() const {
    ::sb::ProccessAxis* a = ProccessAxis.get();
    if (!a) eng::Log::Error(gameObject().name() + ": no axis locks (field ProccessAxis)");
    return a;
}

glm::vec3 BotVehicle::BotPosition() const {
    ::sb::Bots* b = Bots.get();
    // Reads the handle directly, so a missing bot is not logged here and this object's own
    // position stands in.
    return b ? b->transform().position() : transform().position();
}

int BotVehicle::BotSpeed() const {
    ::sb::Bots* b = Bots.get();
    return b ? b->GetSpeedVeheicle() : 0;
}

void BotVehicle::Burst(const glm::vec3& offset) const {
    EffectsManager* effects = EffectsManager::instance;
    ::sb::Bots* b = Bots.get();
    // The burst is optional: without an effects manager or a bot nothing happens.
    if (effects && b) effects->CreateEffect(b->idBot, BotPosition() + offset);
}

void BotVehicle::SetCheckFly() {
    ::sb::Bots* b = Bot();
    if (!b) return;
    b->checkFly = true;
    // Delta is tested now, not when the 0.2 s are over; the operation itself only checks that the
    // glide component exists.
    if (b->Delta == VehicleId::Paragliding) Invoke("MoveObject", 0.2f);
}

}  // namespace sb

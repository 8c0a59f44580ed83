/*
 * Turns trigger hits into handler calls: the table is filled once, a zone the controller reports
 * as behind is dropped, and the rest are looked up by tag. The zone number readers come in two
 * layers, static parsers that just return nullopt and members that also log the failure under the
 * object's name. Player, Speed and Axis log a missing link and still return null, so callers must
 * check the result.
 */
#include "game/vehicles/VehicleComponent.h"

#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/core/ZoneNames.h"
#include "game/player/MoveController.h"
#include "game/race/EffectsManager.h"

namespace sb {

std::optional<int> VehicleComponent::TopographyL(const std::string& name) {
    return ZoneNames::TwoDigitsAfter(name, 'L');
}

std::optional<int> VehicleComponent::TopographyP(const std::string& name) {
    return ZoneNames::TwoDigitsAfter(name, 'P');
}

// Only picks the wording, so call it after a parse has failed: for 'P', "Line7" has no such
// letter, while "P7" has it but lacks two digits.
std::string VehicleComponent::NumberError(const std::string& name, char letter) {
    const std::string l(1, letter);
    if (name.find(letter) == std::string::npos) return "zone name \"" + name + "\" has no \"" + l + "\"";
    return "zone name \"" + name + "\" has no two digits after its first \"" + l + "\"";
}

std::optional<int> VehicleComponent::LastDigit(const std::string& name) {
    // The empty test must come first, since back() on an empty string is undefined.
    if (name.empty() || name.back() < '0' || name.back() > '9') return std::nullopt;
    return name.back() - '0';
}

std::optional<int> VehicleComponent::ZoneL(const eng::GameObject& zone) const {
    auto id = TopographyL(zone.name());
    if (!id) eng::Log::Error(gameObject().name() + ": " + NumberError(zone.name(), 'L'));
    return id;
}

std::optional<int> VehicleComponent::ZoneP(const eng::GameObject& zone) const {
    auto id = TopographyP(zone.name());
    if (!id) eng::Log::Error(gameObject().name() + ": " + NumberError(zone.name(), 'P'));
    return id;
}

void VehicleComponent::EnsureActions() {
    if (filled_) return;
    // Set before the virtual call, so a nested call returns at once instead of filling again.
    filled_ = true;
    FillActions();
}

void VehicleComponent::Start() { EnsureActions(); }

void VehicleComponent::OnTriggerEnter(eng::GameObject& other) {
    // A model shown during a frame can hear a zone before its Start has run.
    EnsureActions();
    // Without a controller the zone is still dispatched.
    if (const MoveController* m = PlayerController.get(); m && m->ZoneBehind(other)) return;
    auto it = action.find(other.tag());
    if (it == action.end()) return;
    auto handler = it->second;  // a handler may change the table
    handler(other);
}

MoveController* VehicleComponent::Player() const {
    MoveController* m = PlayerController.get();
    if (!m) eng::Log::Error(gameObject().name() + ": no player controller (field PlayerController)");
    return m;
}

::sb::SetSpeed* VehicleComponent::Speed() const {
    ::sb::SetSpeed* s = SetSpeed.get();
    if (!s) eng::Log::Error(gameObject().name() + ": no speed changer (field SetSpeed)");
    return s;
}

::sb::ProccessAxis* VehicleComponent::Axis() const {
    ::sb::ProccessAxis* a = ProccessAxis.get();
    if (!a) eng::Log::Error(gameObject().name() + ": no axis locks (field ProccessAxis)");
    return a;
}

bool VehicleComponent::LandOnLine(const eng::GameObject& line) const {
    MoveController* m = PlayerController.get();
    // Tested before the name is parsed, so a badly named line logs nothing outside this state.
    if (!m || !m->GetCheckHelicopter()) return false;
    const auto id = ZoneP(line);
    if (!id) return false;
    m->RunContinueAffterHelicopter(*id);
    return true;
}

glm::vec3 VehicleComponent::RacerPosition() const {
    // Falls back to the model's own position, without logging, when no controller is linked.
    if (MoveController* m = PlayerController.get()) return m->transform().position();
    return transform().position();
}

void VehicleComponent::Burst(const glm::vec3& offset) const {
    if (EffectsManager* e = EffectsManager::instance) e->CreateEffect(0, RacerPosition() + offset);
}

void VehicleComponent::BalloonSound() const {
    if (AudioManager* a = AudioManager::instance) a->Sfx(a->Balloon, 1.0f);
}

}  // namespace sb

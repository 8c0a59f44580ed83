#pragma once
// BotVehicle: the frame shared by the bots' vehicle components. Each sits on one vehicle model of a bot;
// only the shown model hears the bot's trigger zones, so the bot reacts to the track through the
// component of its current vehicle. Members with a tag table fill `action` once and dispatch zones by tag;
// the others test tags themselves. A zone that must act once is consumed by retagging it "Untagged".
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace sb {

class Bots;
class MoveParaliding;
class ProccessAxis;
class SetSpeed;

class BotVehicle : public eng::Component {
public:
    using Action = std::function<void(eng::GameObject&)>;

    eng::Handle<::sb::Bots> Bots;
    int idPath = 0;  // topography last read from a zone name
    eng::Handle<::sb::SetSpeed> SetSpeed;
    eng::Handle<::sb::ProccessAxis> ProccessAxis;
    eng::Handle<::sb::MoveParaliding> MoveParaliding;
    std::map<std::string, Action> action;  // by zone tag; empty for the members that test tags directly

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(eng::GameObject& other) override;

protected:
    // Registers this member's handlers in `action` (members that test tags directly register none).
    virtual void FillActions() {}
    // Zones with a tag outside `action`, for the members that test tags directly.
    virtual void OnZone(eng::GameObject& zone) { (void)zone; }

    // The two digits after the first "L" (or "P") of a zone's name; a missing number is a content error:
    // logged, nullopt.
    std::optional<int> ZoneL(const eng::GameObject& zone) const;
    std::optional<int> ZoneP(const eng::GameObject& zone) const;
    // Retags the zone so that it acts once; the bot keeps it, to arm it again when it is put back behind it.
    void Consume(eng::GameObject& zone, const std::string& tag) const;

    ::sb::Bots* Bot() const;
    ::sb::SetSpeed* Speed() const;
    ::sb::ProccessAxis* Axis() const;
    glm::vec3 BotPosition() const;
    int BotSpeed() const;
    // The bot's balloon burst at its position + offset.
    void Burst(const glm::vec3& offset) const;
    // The fly-flag step of a jump: the bot is airborne; a paraglider change under way glides 0.2 s later.
    void SetCheckFly();

private:
    void EnsureActions();
    bool filled_ = false;
};

}  // namespace sb

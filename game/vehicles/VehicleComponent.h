#pragma once
// VehicleComponent: the frame shared by the player's vehicle components. Each sits on one vehicle model
// (a child of the racer); only the shown model hears the racer's trigger zones, so one component reacts at
// a time. Zones are dispatched by tag through `action`, filled the first time the component runs. Also the
// readers of the numbers that zone names carry.
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace sb {

class MoveController;
class ProccessAxis;
class SetSpeed;

class VehicleComponent : public eng::Component {
public:
    using Action = std::function<void(eng::GameObject&)>;

    eng::Handle<MoveController> PlayerController;
    eng::Handle<::sb::SetSpeed> SetSpeed;
    eng::Handle<::sb::ProccessAxis> ProccessAxis;
    std::map<std::string, Action> action;  // by zone tag; zones with other tags are ignored here

    // The topography id in a section zone's name: the two digits right after its first "L".
    static std::optional<int> TopographyL(const std::string& name);
    // The topography id in a landing line's name: the two digits right after its first "P".
    static std::optional<int> TopographyP(const std::string& name);
    // Why a name gives no number by the rule of `letter`, for the log.
    static std::string NumberError(const std::string& name, char letter);
    // The last character of a name as a digit, or nullopt.
    static std::optional<int> LastDigit(const std::string& name);
    static bool EndsWith(const std::string& name, char c) { return !name.empty() && name.back() == c; }

    void Start() override;
    void OnTriggerEnter(eng::GameObject& other) override;

protected:
    // Registers the handlers of this vehicle in `action`.
    virtual void FillActions() = 0;
    // The "L" or "P" number of a zone; a missing number is a content error: logged, nullopt.
    std::optional<int> ZoneL(const eng::GameObject& zone) const;
    std::optional<int> ZoneP(const eng::GameObject& zone) const;

    // A landing line met in the air (not during a helicopter landing) ends a jump on the line's section,
    // as the wheels of the car do; returns whether it did. For the tracked and snow vehicles, which have no
    // wheels of their own.
    bool LandOnLine(const eng::GameObject& line) const;
    // Small shared pieces of the handlers.
    glm::vec3 RacerPosition() const;
    // The burst effect 0 at the racer's position + offset.
    void Burst(const glm::vec3& offset) const;
    // The balloon sound at volume 1.
    void BalloonSound() const;
    MoveController* Player() const;
    ::sb::SetSpeed* Speed() const;
    ::sb::ProccessAxis* Axis() const;

private:
    void EnsureActions();
    bool filled_ = false;
};

}  // namespace sb

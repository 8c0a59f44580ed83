#pragma once
// AttributionManager: starts the attribution service when its scene starts (the app token, the production
// environment, verbose logging with the service's lines routed to the game log) and logs what its six
// callbacks report, one line per present field. Created once per app run; survives scene loads, so late
// callbacks still arrive, and owns the service (the ad manager sends impression revenue to it).
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/services/AttributionService.h"

namespace sb {

struct ServiceConfig;

class AttributionManager : public eng::Component {
public:
    std::string appToken;                     // a setting of the build; never logged
    std::shared_ptr<AttributionService> sdk;  // nullptr when attribution is off

    static void AttributionChangedCallback(const AttributionService::Attribution& data);
    static void EventSuccessCallback(const AttributionService::EventSuccess& data);
    static void EventFailureCallback(const AttributionService::EventFailure& data);
    static void SessionSuccessCallback(const AttributionService::SessionSuccess& data);
    static void SessionFailureCallback(const AttributionService::SessionFailure& data);
    static void DeferredDeeplinkCallback(const std::optional<std::string>& deeplink);

    // The existing one (in the engine's persistent scene), or a new object "AttributionManager" in `scene`
    // with the local service of the build's settings.
    static AttributionManager& Create(eng::Scene& scene, const ServiceConfig& config);

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace sb

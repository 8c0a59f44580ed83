#pragma once
// ServicesInit: starts the analytics service and the social SDK when it is created: connects the analytics
// service to AnalyticsEvents, runs its dependency check and switches collection on; initialises the social
// SDK and sends the app activation; stops or restarts game time when the SDK's overlay hides or shows the
// game. Created once per app run; survives scene loads, since it owns both services and passes them the
// frames they need.
#include <memory>

#include "engine/scene/Component.h"

namespace sb {

class AnalyticsService;
class SocialService;
struct ServiceConfig;

class ServicesInit : public eng::Component {
public:
    std::shared_ptr<AnalyticsService> analytics;  // the local event log, with or without an upload
    std::shared_ptr<SocialService> social;

    void InitCallback();
    void OnHideUnity(bool isGameShown);

    // The existing one (in the engine's persistent scene), or a new object "ServicesInit" in `scene` with
    // the local services of the build's settings.
    static ServicesInit& Create(eng::Scene& scene, const ServiceConfig& config);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace sb

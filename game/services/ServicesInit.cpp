/*
 * Owns the local analytics and social services for the app run and drives both. Create makes them,
 * Awake connects them and starts their initialisation, and Update polls them every frame; the
 * social SDK's completion arrives through that polling, so without it the activation after Init
 * would not be sent. The callbacks hold weak references and do nothing once their target is gone.
 */
#include "game/services/ServicesInit.h"

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/LocalAnalytics.h"
#include "game/services/LocalSocial.h"
#include "game/services/ServiceConfig.h"

namespace sb {

ServicesInit& ServicesInit::Create(eng::Scene& scene, const ServiceConfig& config) {
    if (auto* existing = scene.engine().scenes().persistentScene().FindObjectOfType<ServicesInit>(true))
        return *existing;
    // Awake passes over a null service, so both must be assigned before it runs.
    auto& init = scene.CreateObject("ServicesInit").AddComponent<ServicesInit>();
    // Settings that cannot be used turn the upload off, never the local event log.
    init.analytics = std::make_shared<LocalAnalytics>(scene.engine().app().persistentDataPath(),
                                                      config.analytics.value_or(ServiceConfig::Analytics{}));
    init.social = std::make_shared<LocalSocial>();
    return init;
}

void ServicesInit::Awake() {
    engine().scenes().DontDestroyOnLoad(gameObject());
    if (analytics) {
        AnalyticsEvents::SetService(analytics);
        // Weak, so that a callback kept by the service does not keep the service itself alive.
        std::weak_ptr<AnalyticsService> service = analytics;
        analytics->CheckAndFixDependenciesAsync([service](DependencyStatus status) {
            std::shared_ptr<AnalyticsService> s = service.lock();
            if (!s) return;
            // Collection goes on whatever the check found; a bad status only adds the log line.
            s->SetAnalyticsCollectionEnabled(true);
            if (status != DependencyStatus::Available)
                eng::Log::Error(std::string("ServicesInit: could not resolve the analytics dependencies: ") +
                                DependencyStatusName(status));
        });
    }
    if (!social) return;
    if (social->IsInitialized()) {
        // Init is skipped for an SDK that is already running, so the activation is sent from here
        // instead of from InitCallback.
        social->ActivateApp();
        return;
    }
    eng::Handle<ServicesInit> self(this);
    social->Init(
        [self] {
            if (ServicesInit* s = self.get()) s->InitCallback();
        },
        [self](bool isGameShown) {
            if (ServicesInit* s = self.get()) s->OnHideUnity(isGameShown);
        });
}

void ServicesInit::InitCallback() {
    if (social && social->IsInitialized()) {
        social->ActivateApp();
    } else {
        eng::Log::Error("ServicesInit: failed to initialise the social SDK");
    }
}

// A scale of 0 halts scaled game time. Showing the game sets the scale to 1, whatever it was
// before.
void ServicesInit::OnHideUnity(bool isGameShown) { engine().time().setTimeScale(isGameShown ? 1.0f : 0.0f); }

void ServicesInit::Update() {
    if (analytics) analytics->Poll();
    if (social) social->Poll();
}

// Disconnects only its own service; one that was connected later by other code stays in place.
void ServicesInit::OnDestroy() {
    // Stop feeding the service before it goes with this component.
    if (analytics && AnalyticsEvents::Service() == analytics) AnalyticsEvents::SetService({});
}

}  // namespace sb

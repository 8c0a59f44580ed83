/*
 * Connects the attribution service to the game log. Create attaches a service if the build's
 * settings have an attribution section, Start hands it the token and all callbacks in one Config,
 * and Update polls it each frame, which is when those callbacks run. The callbacks are static and
 * use no manager state; they only turn each report into log lines.
 */
#include "game/services/AttributionManager.h"

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/services/LocalAttribution.h"
#include "game/services/ServiceConfig.h"

namespace sb {
namespace {

// An absent field writes nothing, while a present but empty one still writes its label.
void Line(const char* label, const std::optional<std::string>& value) {
    if (value) eng::Log::Info(label + *value);
}

// EventFailure derives from EventSuccess, so both event callbacks share these lines; the failure
// one adds its retry line after them.
void EventLines(const AttributionService::EventSuccess& d) {
    Line("Message: ", d.message);
    Line("Timestamp: ", d.timestamp);
    Line("Adid: ", d.adid);
    Line("EventToken: ", d.eventToken);
    Line("CallbackId: ", d.callbackId);
    Line("JsonResponse: ", d.jsonResponse);
}

// Shared by both session callbacks in the same way; a session has no event token or callback id to
// report.
void SessionLines(const AttributionService::SessionSuccess& d) {
    Line("Message: ", d.message);
    Line("Timestamp: ", d.timestamp);
    Line("Adid: ", d.adid);
    Line("JsonResponse: ", d.jsonResponse);
}

}  // namespace

AttributionManager& AttributionManager::Create(eng::Scene& scene, const ServiceConfig& config) {
    // The search covers the persistent scene, where Awake puts the manager, so a call from a later
    // scene finds the one made earlier.
    if (auto* existing = scene.engine().scenes().persistentScene().FindObjectOfType<AttributionManager>(true))
        return *existing;
    auto& m = scene.CreateObject("AttributionManager").AddComponent<AttributionManager>();
    // Without this section sdk stays null, and Start and Update do nothing.
    if (config.attribution) {
        m.appToken = config.attribution->appToken;
        m.sdk = std::make_shared<LocalAttribution>(scene.engine().app().persistentDataPath());
    }
    return m;
}

// Create relies on this move to find the manager again after a scene change.
void AttributionManager::Awake() { engine().scenes().DontDestroyOnLoad(gameObject()); }

void AttributionManager::Start() {
    if (!sdk) return;
    AttributionService::Config c;
    c.appToken = appToken;
    c.environment = AttributionService::Environment::Production;
    // Replaces the Config default of Info, so the service's most detailed lines reach logDelegate
    // too.
    c.logLevel = AttributionService::LogLevel::Verbose;
    c.logDelegate = [](const std::string& line) { eng::Log::Info(line); };
    c.attributionChanged = AttributionChangedCallback;
    c.eventTracked = EventSuccessCallback;
    c.eventTrackingFailed = EventFailureCallback;
    c.sessionTracked = SessionSuccessCallback;
    c.sessionTrackingFailed = SessionFailureCallback;
    c.deferredDeeplink = DeferredDeeplinkCallback;
    // Every handler is filled in before this call, because the service takes them only through
    // Config; c is moved from and not used again.
    sdk->Start(std::move(c));
}

void AttributionManager::Update() {
    // Needed every frame: without it the service would run none of the callbacks set in Start.
    if (sdk) sdk->Poll();
}

void AttributionManager::AttributionChangedCallback(const AttributionService::Attribution& d) {
    // The heading is written even if no field is present. A report with only a network gives two
    // lines, this one and "Network: ".
    eng::Log::Info("Attribution changed!");
    Line("Tracker name: ", d.trackerName);
    Line("Tracker token: ", d.trackerToken);
    Line("Network: ", d.network);
    Line("Campaign: ", d.campaign);
    Line("Adgroup: ", d.adgroup);
    Line("Creative: ", d.creative);
    Line("Click label: ", d.clickLabel);
    Line("ADID: ", d.adid);
}

void AttributionManager::EventSuccessCallback(const AttributionService::EventSuccess& d) {
    eng::Log::Info("Event tracked successfully!");
    EventLines(d);
}

void AttributionManager::EventFailureCallback(const AttributionService::EventFailure& d) {
    eng::Log::Info("Event tracking failed!");
    EventLines(d);
    // willRetry is a plain bool, not an optional field, so this line is written for each failure.
    eng::Log::Info(std::string("WillRetry: ") + (d.willRetry ? "True" : "False"));
}

void AttributionManager::SessionSuccessCallback(const AttributionService::SessionSuccess& d) {
    eng::Log::Info("Session tracked successfully!");
    SessionLines(d);
}

void AttributionManager::SessionFailureCallback(const AttributionService::SessionFailure& d) {
    eng::Log::Info("Session tracking failed!");
    SessionLines(d);
    eng::Log::Info(std::string("WillRetry: ") + (d.willRetry ? "True" : "False"));
}

void AttributionManager::DeferredDeeplinkCallback(const std::optional<std::string>& deeplink) {
    eng::Log::Info("Deferred deeplink reported!");
    // Unlike the fields passed to Line, a missing deeplink gets a line of its own, so the log
    // shows that the callback ran without one.
    if (deeplink)
        eng::Log::Info("Deeplink URL: " + *deeplink);
    else
        eng::Log::Info("Deeplink URL is null!");
}

}  // namespace sb

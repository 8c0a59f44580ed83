/*
 * Keeps one manager for the whole run and moves its ad through load, show and reload. Create
 * attaches the service, Start initializes it and asks for the first ad, and Update drives the
 * pending loads. appOpenAd and isShowingAd hold the state between callbacks: a show needs a loaded
 * ad and none on screen, and closing the ad clears both and loads the next. Callbacks reach the
 * manager through a handle, so one that arrives after it is gone leaves it alone.
 */
#include "game/services/AppOpenAdManager.h"

#include <SDL_keycode.h>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameController.h"
#include "game/services/FullScreenAd.h"
#include "game/services/OfflineAppOpenAds.h"
#include "game/services/ServiceConfig.h"

namespace sb {

AppOpenAdManager& AppOpenAdManager::Create(eng::Scene& scene) {
    // Checked before the settings are loaded, so a repeated call doesn't read them again.
    if (ins) return *ins;
    const eng::Application& app = scene.engine().app();
    return Create(scene, ServiceConfig::Load(app.resourcesPath(), app.persistentDataPath()));
}

AppOpenAdManager& AppOpenAdManager::Create(eng::Scene& scene, const ServiceConfig& config) {
    if (ins) return *ins;
    auto& m = scene.CreateObject("AppOpenAdManager").AddComponent<AppOpenAdManager>();
    // Without this section sdk stays null, and Start, Update, LoadAd and ShowAppOpenAds each skip
    // their service work.
    if (config.appOpen) {
        m.appOpenAdUnitID = config.appOpen->appOpenAdUnitID;
        // Test mode comes from the ads section; a build without that section runs with it off.
        const bool testMode = config.ads && config.ads->enableTestMode;
        // As for the ad manager: a headless run draws nothing and the ad stays up until Dismiss.
        eng::Engine* drawOn = scene.engine().app().isHeadless() ? nullptr : &scene.engine();
        auto service = std::make_shared<OfflineAppOpenAds>(*config.appOpen, drawOn, testMode);
        m.sdk = service;
        // The app's listener holds the service weakly, so it doesn't keep it alive; a pause notice
        // after the service is gone does nothing.
        std::weak_ptr<OfflineAppOpenAds> weak = service;
        m.pauseListener_ = scene.engine().app().AddPauseListener([weak](bool paused) {
            if (auto s = weak.lock())
                s->ChangeAppState(paused ? OfflineAppOpenAds::kBackground : OfflineAppOpenAds::kForeground);
        });
    }
    return m;
}

AppOpenAdManager::~AppOpenAdManager() {
    if (ins == this) ins = nullptr;
}

void AppOpenAdManager::OnDestroy() {
    // Cleared only when it points here, so the end of another instance cannot unregister the
    // current one.
    if (ins == this) ins = nullptr;
    if (pauseListener_) engine().app().RemovePauseListener(pauseListener_);
    // 0 means no listener is registered, so a second pass removes nothing.
    pauseListener_ = 0;
}

void AppOpenAdManager::Awake() {
    ins = this;
    // One attempt per app run: the manager lives as long as the app, so its start-up runs once.
    engine().scenes().DontDestroyOnLoad(gameObject());
}

void AppOpenAdManager::Start() {
    showAppOpen = 0;
    if (!sdk) return;
    sdk->Initialize();
    LoadAd();
    eng::Handle<AppOpenAdManager> self(this);
    sdk->SetAppStateListener([self](const std::string& state) {
        if (AppOpenAdManager* m = self.get()) m->OnAppStateChanged(state);
    });
}

void AppOpenAdManager::Update() {
    // Unscaled time keeps loads advancing while game time is slowed or stopped.
    if (sdk) sdk->Tick(engine().time().unscaledDeltaTime());
    // The test key: never in the middle of a race, nor over another full-screen ad.
    const bool racing = GameController::ins && GameController::ins->RaceRunning();
    if (engine().input().GetKeyDown(SDLK_l) && !racing && !FullScreenAd::OnScreen()) ShowAppOpenAds();
}

void AppOpenAdManager::LoadAd() {
    if (!sdk) return;
    eng::Handle<AppOpenAdManager> self(this);
    // The ad arrives through the callback, so appOpenAd keeps its old value until then. A failed
    // load logs its reason and leaves it unchanged.
    sdk->LoadPortrait(appOpenAdUnitID, [self](AppOpenAdService::AdId ad, const std::string& error) {
        AppOpenAdManager* m = self.get();
        if (!m) return;
        if (ad == 0) {
            eng::Log::Info("Failed to load the ad. (reason: " + error + ")");
            return;
        }
        m->appOpenAd = ad;
    });
}

void AppOpenAdManager::ShowAppOpenAds() {
    // Leaves quietly when app-open ads are off, no ad has loaded yet or one is already up.
    if (!sdk || appOpenAd == 0 || isShowingAd) return;
    eng::Handle<AppOpenAdManager> self(this);
    AppOpenAdService::Handlers h;
    h.dismissed = [self] {
        eng::Log::Info("Closed app open ad");
        if (AppOpenAdManager* m = self.get()) {
            // Cleared before LoadAd, whose callback stores the next id; clearing afterwards could
            // wipe an ad that had just arrived.
            m->appOpenAd = 0;
            m->isShowingAd = false;
            m->LoadAd();
        }
    };
    h.failedToPresent = [self](const std::string& error) {
        eng::Log::Info("Failed to present the ad (reason: " + error + ")");
        if (AppOpenAdManager* m = self.get()) {
            m->appOpenAd = 0;
            m->LoadAd();
        }
    };
    h.presented = [self] {
        eng::Log::Info("Displayed app open ad");
        // Set when the ad is reported on screen, not when Show is called.
        if (AppOpenAdManager* m = self.get()) m->isShowingAd = true;
    };
    h.impressionRecorded = [] { eng::Log::Info("Recorded ad impression"); };
    h.paid = [](const std::string& currency, long value) {
        eng::Log::Info("Received paid event. (currency: " + currency + ", value: " + std::to_string(value));
    };
    sdk->Show(appOpenAd, std::move(h));
}

void AppOpenAdManager::OnAppStateChanged(const std::string& state) {
    eng::Log::Info("App State is " + state);
}

}  // namespace sb

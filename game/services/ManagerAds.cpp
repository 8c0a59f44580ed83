/*
 * Runs the game's ads through one scene component that wraps a mediation service. Create builds
 * the component and gives it its keys and service, Start initialises the service, and Init
 * connects the service's events and requests the first interstitial and rewarded video. After that
 * Update ticks the service, and its events load the next ad, answer the rewarded callback and pass
 * impression revenue to attribution and analytics. Without an ads section in the config Create
 * sets no service, and the show and load methods then do nothing or return false.
 */
#include "game/services/ManagerAds.h"

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/AttributionService.h"
#include "game/services/OfflineAdMediation.h"
#include "game/services/ServiceConfig.h"

namespace sb {

ManagerAds& ManagerAds::Create(eng::Scene& scene) {
    // Checked here as well, so the configuration is not loaded when an instance already exists.
    if (ins) return *ins;
    const eng::Application& app = scene.engine().app();
    return Create(scene, ServiceConfig::Load(app.resourcesPath(), app.persistentDataPath()));
}

ManagerAds& ManagerAds::Create(eng::Scene& scene, const ServiceConfig& config) {
    // An existing instance is returned as it is, and the config passed in is ignored.
    if (ins) return *ins;
    eng::GameObject& go = scene.CreateObject("ManagerAds");
    auto& ads = go.AddComponent<ManagerAds>();
    if (config.ads) {
        ads.appKeyAndroid = config.ads->appKeyAndroid;
        ads.appKeyIOS = config.ads->appKeyIOS;
        ads.appKeyTest = config.ads->appKeyTest;
        ads.enableTestMode = config.ads->enableTestMode;
        // A headless run (tests, the simulator) has nobody to press a close button: nothing is drawn there
        // and an ad stays up until OfflineAdMediation::Close / CloseRewarded.
        eng::Engine* drawOn = scene.engine().app().isHeadless() ? nullptr : &scene.engine();
        ads.sdk = std::make_shared<OfflineAdMediation>(config.ads->house, drawOn, config.ads->enableTestMode);
    }
    return ads;
}

ManagerAds::~ManagerAds() {
    if (ins == this) ins = nullptr;
}

void ManagerAds::OnDestroy() {
    // Cleared only while it points to this object, so the end of one instance cannot wipe the
    // pointer to another.
    if (ins == this) ins = nullptr;
    if (pauseListener_) engine().app().RemovePauseListener(pauseListener_);
    // Zero means no listener is registered, so a second call removes nothing.
    pauseListener_ = 0;
}

void ManagerAds::Awake() {
    ins = this;
    // The listener and the event handlers hold a handle, not a raw pointer, and do nothing once it
    // no longer yields the component.
    eng::Handle<ManagerAds> self(this);
    pauseListener_ = engine().app().AddPauseListener([self](bool paused) {
        if (ManagerAds* m = self.get()) m->OnApplicationPause(paused);
    });
}

void ManagerAds::Start() {
    // The component has to survive scene changes, since ins and the service's events go on
    // referring to it.
    engine().scenes().DontDestroyOnLoad(gameObject());
    if (!sdk) return;
    appKey = enableTestMode ? appKeyTest : appKeyAndroid;
    // The key itself never goes into the log.
    eng::Log::Info("ManagerAds: checking the mediation integration");
    eng::Log::Info("ManagerAds: ad platform " + sdk->PlatformName() + " on the Switchback engine");
    eng::Log::Info(std::string("ManagerAds: initialising the mediation") +
                   (enableTestMode ? " in test mode" : ""));
    sdk->ValidateIntegration();
    sdk->Init(appKey);
    Init();
}

void ManagerAds::Update() {
    // Unscaled time keeps the ads running while the game's time scale is 0.
    if (sdk) sdk->Tick(engine().time().unscaledDeltaTime());
}

void ManagerAds::Init() {
    if (!sdk) return;
    eng::Handle<ManagerAds> self(this);
    AdMediation::Events e;
    e.rewardedVideoRewarded = [self](int amount, const std::string& name) {
        ManagerAds* m = self.get();
        if (!m) return;
        eng::Log::Info("ads: rewarded video rewarded: " + std::to_string(amount) + " " + name);
        // Set before the callback is answered, so the close event that follows does not answer it
        // with false.
        m->receivedRewardComplete = true;
        m->CompleteRewardedVideo(true);
    };
    e.rewardedVideoClosed = [self] {
        ManagerAds* m = self.get();
        if (!m) return;
        eng::Log::Info("ads: rewarded video closed");
        m->LoadRewardedAd();
        // Closed without a reward answers false. If the reward event came only after the close,
        // the callback would already be used up and the reward would find nobody to tell.
        if (!m->receivedRewardComplete) m->CompleteRewardedVideo(false);
    };
    e.rewardedVideoShowFailed = [self](int code, const std::string& description) {
        ManagerAds* m = self.get();
        if (!m) return;
        eng::Log::Info("ads: rewarded video show failed: " + std::to_string(code) + " " + description);
        m->LoadRewardedAd();
    };
    e.interstitialLoadFailed = [self](int code, const std::string& description) {
        ManagerAds* m = self.get();
        if (!m) return;
        eng::Log::Info("ads: interstitial load failed: " + std::to_string(code) + " " + description);
        m->LoadInterstitial();
    };
    e.interstitialShown = [self] {
        ManagerAds* m = self.get();
        if (!m) return;
        eng::Log::Info("ads: InterstitialAdShowSucceeded");
        m->interstitialShown_ = true;
        AnalyticsEvents::InterAdShow();
    };
    e.interstitialClosed = [self] {
        ManagerAds* m = self.get();
        if (!m) return;
        eng::Log::Info("ads: interstitial closed");
        // Game time runs at normal speed again after the ad, whatever scale was set before it.
        m->engine().time().setTimeScale(1);
        m->LoadInterstitial();
    };
    e.bannerLoadFailed = [self](int code, const std::string& description) {
        ManagerAds* m = self.get();
        if (!m) return;
        eng::Log::Info("ads: banner load failed: " + std::to_string(code) + " " + description);
        // The failed banner is destroyed before a new one is requested.
        m->HideBanner();
        m->ShowBanner();
    };
    e.impressionDataReady = [self](const AdMediation::ImpressionData& d) {
        if (ManagerAds* m = self.get()) m->ImpressionDataReadyEvent(d);
    };
    e.other = [](const std::string& event, const std::string& data) {
        eng::Log::Info("ads: " + event + (data.empty() ? "" : " " + data));
    };
    sdk->SetEvents(std::move(e));
    LoadInterstitial();
    LoadRewardedAd();
}

void ManagerAds::ImpressionDataReadyEvent(const AdMediation::ImpressionData& d) {
    // Attribution is optional; the analytics event and the log lines below are written with or
    // without it.
    if (attribution) {
        AttributionService::AdRevenue r;
        r.source = AttributionService::kAdRevenueSourceMediation;
        r.revenue = d.revenue;
        r.currency = "USD";
        r.network = d.adNetwork;
        r.unit = d.adUnit;
        r.placement = d.placement;
        attribution->TrackAdRevenue(r);
    }
    AnalyticsEvents::AdImpression(sdk ? sdk->PlatformName() : std::string(), d.adNetwork, d.adUnit,
                                  d.instanceName, d.revenue);
    eng::Log::Info("ads: impression " + d.adUnit + " from " + d.adNetwork + ", revenue " +
                   std::to_string(d.revenue) + " USD");
    eng::Log::Info("ads: impression data " + d.allData);
}

void ManagerAds::OnApplicationPause(bool paused) {
    eng::Log::Info(std::string("ads: application paused ") + (paused ? "true" : "false"));
    if (sdk) sdk->OnApplicationPause(paused);
}

void ManagerAds::ShowBanner() {
    if (sdk) sdk->LoadBanner(bannerPosition);
}

void ManagerAds::HideBanner() {
    if (sdk) sdk->DestroyBanner();
}

bool ManagerAds::ShowInterstitial() {
    if (!sdk) return false;
    // When no ad is ready this call only requests one and returns false, so a later call can
    // succeed.
    if (!sdk->IsInterstitialReady()) {
        sdk->LoadInterstitial();
        return false;
    }
    // The service reports a show that worked through its event (which logs "INTER_AD_SHOW"); a refused
    // show only logs its reason.
    interstitialShown_ = false;
    sdk->ShowInterstitial();
    // True only if the shown event arrived during the call above; an event raised later would not
    // change this result. The flag is reset first so that an earlier show does not count.
    return interstitialShown_;
}

void ManagerAds::ShowRewarded(std::function<void(bool)> callback) {
    OnCompleteRewardMethod = std::move(callback);
    // Left set from an earlier video, this flag would keep the close event from reporting false
    // for this one.
    receivedRewardComplete = false;
    if (!sdk) return;
    if (sdk->IsRewardedVideoAvailable()) {
        sdk->ShowRewardedVideo();
        AnalyticsEvents::VideoRewardAdShow();
    } else {
        sdk->LoadRewardedVideo();
    }
}

void ManagerAds::CompleteRewardedVideo(bool granted) {
    if (!OnCompleteRewardMethod) return;
    // Moved out and cleared before the call, so one request is answered at most once, and a
    // callback that calls ShowRewarded again does not have its new callback wiped.
    auto callback = std::move(OnCompleteRewardMethod);
    OnCompleteRewardMethod = nullptr;
    callback(granted);
}

void ManagerAds::LoadInterstitial() {
    if (sdk) sdk->LoadInterstitial();
}
void ManagerAds::LoadRewardedAd() {
    if (sdk) sdk->LoadRewardedVideo();
}

}  // namespace sb

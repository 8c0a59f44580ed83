#include "game/services/ManagerAds.h"

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/OfflineAdMediation.h"

namespace sb {

ManagerAds& ManagerAds::Create(eng::Scene& scene) {
    if (ins) return *ins;
    eng::GameObject& go = scene.CreateObject("ManagerAds");
    auto& ads = go.AddComponent<ManagerAds>();
    ads.sdk = std::make_shared<OfflineAdMediation>();
    return ads;
}

ManagerAds::~ManagerAds() {
    if (ins == this) ins = nullptr;
}

void ManagerAds::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void ManagerAds::Awake() {
    ins = this;
    if (!sdk) sdk = std::make_shared<OfflineAdMediation>();
}

void ManagerAds::Start() {
    engine().scenes().DontDestroyOnLoad(gameObject());
    appKey = enableTestMode ? appKeyTest : appKeyAndroid;
    eng::Log::Info("ManagerAds: validating the mediation integration");
    eng::Log::Info("ManagerAds: ad platform " + sdk->PlatformName());
    eng::Log::Info("ManagerAds: init with app key \"" + appKey + "\"");
    sdk->ValidateIntegration();
    sdk->Init(appKey);
    Init();
}

void ManagerAds::Update() { sdk->Tick(engine().time().unscaledDeltaTime()); }

void ManagerAds::Init() {
    eng::Handle<ManagerAds> self(this);
    AdMediation::Events e;
    e.rewardedVideoRewarded = [self](int amount, const std::string& name) {
        ManagerAds* m = self.get();
        if (!m) return;
        eng::Log::Info("ads: rewarded video rewarded: " + std::to_string(amount) + " " + name);
        m->receivedRewardComplete = true;
        m->CompleteRewardedVideo(true);
    };
    e.rewardedVideoClosed = [self] {
        ManagerAds* m = self.get();
        if (!m) return;
        eng::Log::Info("ads: rewarded video closed");
        m->LoadRewardedAd();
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
    e.interstitialClosed = [self] {
        ManagerAds* m = self.get();
        if (!m) return;
        eng::Log::Info("ads: interstitial closed");
        m->engine().time().setTimeScale(1);
        m->LoadInterstitial();
    };
    e.bannerLoadFailed = [self](int code, const std::string& description) {
        ManagerAds* m = self.get();
        if (!m) return;
        eng::Log::Info("ads: banner load failed: " + std::to_string(code) + " " + description);
        m->HideBanner();
        m->ShowBanner();
    };
    e.impressionDataReady = [self](const AdMediation::ImpressionData& d) {
        ManagerAds* m = self.get();
        if (!m) return;
        AnalyticsEvents::AdImpression(m->sdk->PlatformName(), d.adNetwork, d.adUnit, d.instanceName,
                                      d.revenue);
        eng::Log::Info("ads: impression " + d.adUnit + " from " + d.adNetwork);
        eng::Log::Info("ads: impression data: network=" + d.adNetwork + " unit=" + d.adUnit +
                       " instance=" + d.instanceName + " placement=" + d.placement +
                       " revenue=" + std::to_string(d.revenue));
    };
    e.other = [](const std::string& event, const std::string& data) {
        eng::Log::Info("ads: " + event + (data.empty() ? "" : " " + data));
    };
    sdk->SetEvents(std::move(e));
    LoadInterstitial();
    LoadRewardedAd();
}

void ManagerAds::OnApplicationPause(bool paused) {
    eng::Log::Info(std::string("ads: application paused ") + (paused ? "true" : "false"));
    sdk->OnApplicationPause(paused);
}

void ManagerAds::ShowBanner() { sdk->LoadBanner(bannerPosition); }
void ManagerAds::HideBanner() { sdk->DestroyBanner(); }

void ManagerAds::ShowInterstitial() {
    if (sdk->IsInterstitialReady()) {
        sdk->ShowInterstitial();
        AnalyticsEvents::InterAdShow();
    } else {
        sdk->LoadInterstitial();
    }
}

void ManagerAds::ShowRewarded(std::function<void(bool)> callback) {
    OnCompleteRewardMethod = std::move(callback);
    receivedRewardComplete = false;
    if (sdk->IsRewardedVideoAvailable()) {
        sdk->ShowRewardedVideo();
        AnalyticsEvents::VideoRewardAdShow();
    } else {
        sdk->LoadRewardedVideo();
    }
}

void ManagerAds::CompleteRewardedVideo(bool granted) {
    if (!OnCompleteRewardMethod) return;
    auto callback = std::move(OnCompleteRewardMethod);
    OnCompleteRewardMethod = nullptr;
    callback(granted);
}

void ManagerAds::LoadInterstitial() { sdk->LoadInterstitial(); }
void ManagerAds::LoadRewardedAd() { sdk->LoadRewardedVideo(); }

}  // namespace sb

#pragma once
// ManagerAds: the game's one gateway to the ad mediation service: keeps an interstitial and a rewarded
// video loaded, shows the bottom banner, shows ads on request and answers a rewarded video once through a
// one-shot callback. Created once; its object survives scene loads. Owns its mediation service.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/services/AdMediation.h"

namespace sb {

class ManagerAds : public eng::Component {
public:
    inline static ManagerAds* ins = nullptr;

    // Mediation keys come from the build's settings (the content sets them); the test key equals the
    // default Android key.
    std::string appKeyAndroid;
    std::string appKeyTest;
    std::string appKeyIOS;
    std::string appKeyUnexpected = "unexpected_platform";
    bool enableTestMode = false;
    AdMediation::BannerPosition bannerPosition = AdMediation::BannerPosition::Bottom;
    std::string appKey;
    bool receivedRewardComplete = false;
    std::function<void(bool)> OnCompleteRewardMethod;
    float timeShowAds = 60;  // seconds between two paced interstitials

    // The service; an OfflineAdMediation when none is given before Awake.
    std::shared_ptr<AdMediation> sdk;

    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void ShowRewarded(std::function<void(bool)> callback);
    void CompleteRewardedVideo(bool granted);
    void LoadInterstitial();
    void LoadRewardedAd();
    // Subscribes to the service's events, then requests an interstitial and a rewarded video.
    void Init();
    void OnApplicationPause(bool paused);

    // The manager of the app run: the existing one, or a new object "ManagerAds" in `scene` with an
    // offline service.
    static ManagerAds& Create(eng::Scene& scene);

    ~ManagerAds() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace sb

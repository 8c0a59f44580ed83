#pragma once
// ManagerAds: the game's one gateway to the ad mediation service: keeps an interstitial and a rewarded
// video loaded, shows the bottom banner, shows ads on request and answers a rewarded video once through a
// one-shot callback; forwards each impression's revenue to attribution and analytics. Created once; its
// object survives scene loads. Owns its mediation service; without one (ads off in the build's settings)
// every request does nothing.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/services/AdMediation.h"

namespace sb {

class AttributionService;
struct ServiceConfig;

class ManagerAds : public eng::Component {
public:
    inline static ManagerAds* ins = nullptr;

    // Mediation keys come from the build's settings; the test key is the build's own Android key.
    std::string appKeyAndroid;
    std::string appKeyIOS;
    std::string appKeyUnexpected = "unexpected_platform";
    std::string appKeyTest;
    bool enableTestMode = false;
    AdMediation::BannerPosition bannerPosition = AdMediation::BannerPosition::Bottom;
    std::string appKey;  // the key given to the service
    bool receivedRewardComplete = false;
    std::function<void(bool)> OnCompleteRewardMethod;
    float timeShowAds = 60;  // seconds between two paced interstitials

    // The mediation service; nullptr when ads are off.
    std::shared_ptr<AdMediation> sdk;
    // Where impression revenue goes first; may be unset.
    std::shared_ptr<AttributionService> attribution;

    void ShowBanner();
    void HideBanner();
    // Shows the loaded interstitial and logs "INTER_AD_SHOW" once it is on screen; with none loaded, only
    // asks for one. Returns whether it went on screen.
    bool ShowInterstitial();
    // An interstitial or a rewarded video is on screen.
    bool IsShowingAd() const { return sdk && sdk->IsShowingAd(); }
    void ShowRewarded(std::function<void(bool)> callback);
    void CompleteRewardedVideo(bool granted);
    void LoadInterstitial();
    void LoadRewardedAd();
    // Subscribes to the service's events, then requests an interstitial and a rewarded video.
    void Init();
    void OnApplicationPause(bool paused);
    // Revenue of one impression: the attribution record first, then the analytics event, then the log.
    void ImpressionDataReadyEvent(const AdMediation::ImpressionData& data);

    // The manager of the app run: the existing one, or a new object "ManagerAds" in `scene` with the house
    // ads of the build's settings (read from the engine's folders, or given). The house ads are drawn when
    // the engine has a window; a headless run draws none.
    static ManagerAds& Create(eng::Scene& scene);
    static ManagerAds& Create(eng::Scene& scene, const ServiceConfig& config);

    ~ManagerAds() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int pauseListener_ = 0;           // the app's background notice, told to the mediation
    bool interstitialShown_ = false;  // the service reported the interstitial on screen
};

}  // namespace sb

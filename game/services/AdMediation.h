#pragma once
// AdMediation: what the game asks of an ad mediation service (interstitials, rewarded videos, a banner) and
// the events it reports back. ManagerAds is its only user; OfflineAdMediation serves without a network.
#include <functional>
#include <string>

namespace sb {

class AdMediation {
public:
    enum class BannerPosition { Top, Bottom };

    struct ImpressionData {
        std::string adNetwork;
        std::string adUnit;
        std::string instanceName;
        std::string placement;
        double revenue = 0;   // USD
        std::string allData;  // every field the service reports, for the log
    };

    // Handlers the service calls on the main thread; unset ones are skipped.
    struct Events {
        std::function<void(int amount, const std::string& rewardName)> rewardedVideoRewarded;
        std::function<void()> rewardedVideoClosed;
        std::function<void(int code, const std::string& description)> rewardedVideoShowFailed;
        std::function<void(int code, const std::string& description)> interstitialLoadFailed;
        std::function<void()> interstitialShown;  // the interstitial is on screen
        std::function<void()> interstitialClosed;
        std::function<void(int code, const std::string& description)> bannerLoadFailed;
        std::function<void(const ImpressionData& data)> impressionDataReady;
        // Every other event, by name with its data, for the log.
        std::function<void(const std::string& event, const std::string& data)> other;
    };

    virtual ~AdMediation() = default;

    virtual std::string PlatformName() const = 0;
    virtual void SetEvents(Events events) = 0;
    virtual void ValidateIntegration() = 0;
    // The key identifies the app to the service; an implementation never writes it to a log.
    virtual void Init(const std::string& appKey) = 0;
    virtual void OnApplicationPause(bool paused) = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual void LoadRewardedVideo() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;
    // An interstitial or a rewarded video of this service is on screen.
    virtual bool IsShowingAd() const = 0;
    virtual void LoadBanner(BannerPosition position) = 0;
    virtual void DestroyBanner() = 0;

    // Advances pending loads by `seconds` of real time; the owner calls it every frame.
    virtual void Tick(float seconds) = 0;
};

}  // namespace sb

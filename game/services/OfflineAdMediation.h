#pragma once
// OfflineAdMediation: the local ad service: house ads that "load" after loadSeconds with a settable fill
// rate and stay on screen until Close (interstitial) or CloseRewarded (video) is called by their screen.
#include <cstdint>
#include <string>

#include "engine/app/Random.h"
#include "game/services/AdMediation.h"

namespace sb {

class OfflineAdMediation : public AdMediation {
public:
    static constexpr int kNoFill = 509;

    explicit OfflineAdMediation(float fillRate = 1.0f, float loadSeconds = 0.5f, uint64_t seed = 1);

    float fillRate;                     // chance that a load succeeds, 0..1
    float loadSeconds;                  // how long a load takes
    double revenuePerImpression = 0.0;  // house ads earn nothing

    std::string PlatformName() const override { return "offline"; }
    void SetEvents(Events events) override { events_ = std::move(events); }
    void ValidateIntegration() override;
    void Init(const std::string& appKey) override;
    void OnApplicationPause(bool paused) override;

    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return interstitial_.ready; }
    void ShowInterstitial() override;
    void LoadRewardedVideo() override;
    bool IsRewardedVideoAvailable() const override { return rewarded_.ready; }
    void ShowRewardedVideo() override;
    void LoadBanner(BannerPosition position) override;
    void DestroyBanner() override;
    void Tick(float seconds) override;

    // The house-ad screen's close button.
    void Close();
    // The video screen's close; watched: the video ran to its end and pays out first.
    void CloseRewarded(bool watched);

    bool interstitialShowing() const { return interstitialShowing_; }
    bool rewardedShowing() const { return rewardedShowing_; }
    bool bannerShown() const { return bannerShown_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }
    int interstitialsShown() const { return interstitialsShown_; }
    int rewardedShown() const { return rewardedShown_; }

private:
    struct Slot {
        bool ready = false;
        bool loading = false;
        float left = 0;
    };
    bool Fills();
    void Other(const std::string& event, const std::string& data = "");
    void Impression(const std::string& unit);

    Events events_;
    eng::Random random_;
    Slot interstitial_;
    Slot rewarded_;
    Slot banner_;
    bool interstitialShowing_ = false;
    bool rewardedShowing_ = false;
    bool bannerShown_ = false;
    BannerPosition bannerPosition_ = BannerPosition::Bottom;
    int interstitialsShown_ = 0;
    int rewardedShown_ = 0;
};

}  // namespace sb

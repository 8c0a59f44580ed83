#pragma once
// OfflineAdMediation: the local ad network behind the mediation interface: house ads that "load" after
// loadSeconds of real time and fill with a settable rate. With an engine, an interstitial or a rewarded
// video is a full-screen HouseAdPanel and the banner a HouseAdBanner strip; without one nothing is drawn
// and Close / CloseRewarded stand in for the panels' buttons. Every shown ad reports impression data with
// its revenue. The panels hold no pointer to this service that outlives it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/Random.h"
#include "engine/scene/Object.h"
#include "game/services/AdMediation.h"
#include "game/services/ServiceConfig.h"

namespace eng {
class Engine;
}

namespace sb {

class HouseAdBanner;
class HouseAdPanel;

class OfflineAdMediation : public AdMediation {
public:
    static constexpr int kNoFill = 509;

    explicit OfflineAdMediation(float fillRate = 1.0f, float loadSeconds = 0.5f, uint64_t seed = 1);
    // engine: where the panels and the banner are drawn (it must outlive this service).
    OfflineAdMediation(const ServiceConfig::HouseAds& settings, eng::Engine* engine, bool testMode,
                       uint64_t seed = 1);

    float fillRate;     // chance that a load fills, 0..1
    float loadSeconds;  // how long a load takes
    float interstitialSeconds = 5;
    float rewardedSeconds = 15;
    double interstitialRevenue = 0;  // USD per impression
    double rewardedRevenue = 0;
    double bannerRevenue = 0;

    std::string PlatformName() const override { return "house"; }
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
    bool IsShowingAd() const override { return interstitialShowing_ || rewardedShowing_; }
    void LoadBanner(BannerPosition position) override;
    void DestroyBanner() override;
    void Tick(float seconds) override;

    // The interstitial's close button.
    void Close();
    // The video's close button. watched: the video was seen to its end, so it pays out first (if its
    // countdown has not already paid).
    void CloseRewarded(bool watched);

    bool interstitialShowing() const { return interstitialShowing_; }
    bool rewardedShowing() const { return rewardedShowing_; }
    bool bannerShown() const { return bannerShown_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }
    int interstitialsShown() const { return interstitialsShown_; }
    int rewardedShown() const { return rewardedShown_; }
    // The panel on screen, or nullptr (none, or no engine to draw on).
    HouseAdPanel* panel() const { return panel_.get(); }
    HouseAdBanner* banner() const { return banner_.get(); }

private:
    struct Slot {
        bool ready = false;
        bool loading = false;
        float left = 0;
    };
    bool Fills();
    void Other(const std::string& event, const std::string& data = "");
    void Impression(const std::string& unit, double revenue);
    void Reward();
    void ClosePanel();

    Events events_;
    eng::Random random_;
    eng::Engine* engine_ = nullptr;
    bool testMode_ = false;
    Slot interstitial_;
    Slot rewarded_;
    Slot bannerLoad_;
    bool interstitialShowing_ = false;
    bool rewardedShowing_ = false;
    bool rewardGiven_ = false;
    bool bannerShown_ = false;
    BannerPosition bannerPosition_ = BannerPosition::Bottom;
    int interstitialsShown_ = 0;
    int rewardedShown_ = 0;
    eng::Handle<HouseAdPanel> panel_;
    eng::Handle<HouseAdBanner> banner_;
    // The panels' buttons reach this service only while it lives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sb

#include "game/services/OfflineAdMediation.h"

namespace sb {

OfflineAdMediation::OfflineAdMediation(float fill, float load, uint64_t seed)
    : fillRate(fill), loadSeconds(load), random_(seed) {}

bool OfflineAdMediation::Fills() { return random_.Value() < fillRate; }

void OfflineAdMediation::Other(const std::string& event, const std::string& data) {
    if (events_.other) events_.other(event, data);
}

void OfflineAdMediation::Impression(const std::string& unit) {
    if (!events_.impressionDataReady) return;
    ImpressionData d;
    d.adNetwork = "house";
    d.adUnit = unit;
    d.instanceName = "house";
    d.placement = "DefaultPlacement";
    d.revenue = revenuePerImpression;
    events_.impressionDataReady(d);
}

void OfflineAdMediation::ValidateIntegration() { Other("ValidateIntegration", "offline house ads"); }
void OfflineAdMediation::Init(const std::string& appKey) { Other("InitializationCompleted", appKey); }
void OfflineAdMediation::OnApplicationPause(bool paused) {
    Other("ApplicationPause", paused ? "true" : "false");
}

void OfflineAdMediation::LoadInterstitial() {
    if (interstitial_.ready || interstitial_.loading) return;
    interstitial_.loading = true;
    interstitial_.left = loadSeconds;
}

void OfflineAdMediation::ShowInterstitial() {
    if (!interstitial_.ready || interstitialShowing_ || rewardedShowing_) {
        Other("InterstitialAdShowFailed", "not ready");
        return;
    }
    interstitial_.ready = false;
    interstitialShowing_ = true;
    ++interstitialsShown_;
    Other("InterstitialAdOpened");
    Other("InterstitialAdShowSucceeded");
    Impression("interstitial");
}

void OfflineAdMediation::LoadRewardedVideo() {
    if (rewarded_.ready || rewarded_.loading) return;
    rewarded_.loading = true;
    rewarded_.left = loadSeconds;
}

void OfflineAdMediation::ShowRewardedVideo() {
    if (!rewarded_.ready || interstitialShowing_ || rewardedShowing_) {
        if (events_.rewardedVideoShowFailed) events_.rewardedVideoShowFailed(kNoFill, "no video ready");
        return;
    }
    rewarded_.ready = false;
    rewardedShowing_ = true;
    ++rewardedShown_;
    Other("RewardedVideoAdOpened");
    Other("RewardedVideoAdStarted");
    Impression("rewarded_video");
}

void OfflineAdMediation::LoadBanner(BannerPosition position) {
    bannerPosition_ = position;
    if (bannerShown_ || banner_.loading) return;
    banner_.loading = true;
    banner_.left = loadSeconds;
}

void OfflineAdMediation::DestroyBanner() {
    bannerShown_ = false;
    banner_ = {};
}

void OfflineAdMediation::Tick(float seconds) {
    // Loads finish here, never inside the request, so a failure handler that asks again cannot recurse.
    if (interstitial_.loading && (interstitial_.left -= seconds) <= 0) {
        interstitial_.loading = false;
        if (Fills()) {
            interstitial_.ready = true;
            Other("InterstitialAdReady");
        } else if (events_.interstitialLoadFailed) {
            events_.interstitialLoadFailed(kNoFill, "no fill");
        }
    }
    if (rewarded_.loading && (rewarded_.left -= seconds) <= 0) {
        rewarded_.loading = false;
        rewarded_.ready = Fills();
        Other("RewardedVideoAvailabilityChanged", rewarded_.ready ? "true" : "false");
    }
    if (banner_.loading && (banner_.left -= seconds) <= 0) {
        banner_.loading = false;
        if (Fills()) {
            bannerShown_ = true;
            Other("BannerAdLoaded");
            Impression("banner");
        } else if (events_.bannerLoadFailed) {
            events_.bannerLoadFailed(kNoFill, "no fill");
        }
    }
}

void OfflineAdMediation::Close() {
    if (!interstitialShowing_) return;
    interstitialShowing_ = false;
    if (events_.interstitialClosed) events_.interstitialClosed();
}

void OfflineAdMediation::CloseRewarded(bool watched) {
    if (!rewardedShowing_) return;
    rewardedShowing_ = false;
    Other("RewardedVideoAdEnded");
    if (watched && events_.rewardedVideoRewarded) events_.rewardedVideoRewarded(1, "Reward");
    if (events_.rewardedVideoClosed) events_.rewardedVideoClosed();
}

}  // namespace sb

/*
 * Plays an ad network locally. A load request only starts a countdown in a slot; Tick runs it down
 * and draws whether it fills; a show uses up the ready slot, opens a panel if there is an engine,
 * and reports the events. Interstitial and rewarded video share one panel handle, so a show is
 * refused while either is on screen. The panel's buttons come back through Reward, Close and
 * CloseRewarded, which test the showing flags and do nothing on a repeated call.
 */
#include "game/services/OfflineAdMediation.h"

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "game/services/HouseAdBanner.h"
#include "game/services/HouseAdPanel.h"

namespace sb {

OfflineAdMediation::OfflineAdMediation(float fill, float load, uint64_t seed)
    : fillRate(fill), loadSeconds(load), random_(seed) {}

OfflineAdMediation::OfflineAdMediation(const ServiceConfig::HouseAds& s, eng::Engine* engine, bool testMode,
                                       uint64_t seed)
    : fillRate(s.fillRate),
      loadSeconds(s.loadSeconds),
      interstitialSeconds(s.interstitialSeconds),
      rewardedSeconds(s.rewardedSeconds),
      interstitialRevenue(s.interstitialRevenue),
      rewardedRevenue(s.rewardedRevenue),
      bannerRevenue(s.bannerRevenue),
      random_(seed),
      engine_(engine),
      testMode_(testMode) {}

// One draw per finished load, from a generator shared by all three slots, so the order in which
// loads finish decides which draw each one gets.
bool OfflineAdMediation::Fills() { return random_.Value() < fillRate; }

void OfflineAdMediation::Other(const std::string& event, const std::string& data) {
    if (events_.other) events_.other(event, data);
}

void OfflineAdMediation::Impression(const std::string& unit, double revenue) {
    if (!events_.impressionDataReady) return;
    ImpressionData d;
    d.adNetwork = "house";
    d.adUnit = unit;
    d.instanceName = "house_" + unit;
    d.placement = "DefaultPlacement";
    d.revenue = revenue;
    // An ordered object keeps the keys in the order written here; precision and country travel
    // only in this text.
    nlohmann::ordered_json all = {
        {"adNetwork", d.adNetwork}, {"adUnit", d.adUnit},   {"instanceName", d.instanceName},
        {"placement", d.placement}, {"revenue", d.revenue}, {"precision", "estimated"},
        {"country", "ZZ"}};
    d.allData = all.dump();
    events_.impressionDataReady(d);
}

void OfflineAdMediation::ValidateIntegration() { Other("ValidateIntegration", "house ads need no adapters"); }
void OfflineAdMediation::Init(const std::string&) { Other("InitializationCompleted"); }
void OfflineAdMediation::OnApplicationPause(bool paused) {
    Other("ApplicationPause", paused ? "true" : "false");
}

void OfflineAdMediation::LoadInterstitial() {
    // A repeated request neither restarts a running countdown nor discards an ad that is ready.
    if (interstitial_.ready || interstitial_.loading) return;
    interstitial_.loading = true;
    interstitial_.left = loadSeconds;
}

void OfflineAdMediation::ShowInterstitial() {
    // Also refuses while another full-screen ad is up; a loaded interstitial then stays ready for
    // a later call.
    if (!interstitial_.ready || interstitialShowing_ || rewardedShowing_) {
        Other("InterstitialAdShowFailed", "not ready");
        return;
    }
    // The slot is emptied before any event goes out, so a handler can already request the next
    // interstitial.
    interstitial_.ready = false;
    interstitialShowing_ = true;
    ++interstitialsShown_;
    if (engine_) {
        HouseAdPanel& p =
            HouseAdPanel::Open(*engine_, HouseAdPanel::Kind::Interstitial, interstitialSeconds, testMode_);
        // The panel may outlive this service. The token expires with the service, and the lambda
        // tests it before using `this`.
        std::weak_ptr<bool> alive = alive_;
        p.onClose = [this, alive] {
            if (!alive.expired()) Close();
        };
        panel_ = &p;
    }
    // Reported after panel_ is set, so a handler that calls Close at once finds the panel to
    // dismiss.
    Other("InterstitialAdOpened");
    Impression("interstitial", interstitialRevenue);
    if (events_.interstitialShown) events_.interstitialShown();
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
    // Rearms the payout for this video; Reward pays once per show.
    rewardGiven_ = false;
    ++rewardedShown_;
    Other("RewardedVideoAvailabilityChanged", "false");
    if (engine_) {
        HouseAdPanel& p =
            HouseAdPanel::Open(*engine_, HouseAdPanel::Kind::RewardedVideo, rewardedSeconds, testMode_);
        std::weak_ptr<bool> alive = alive_;
        // The end of the countdown pays while the panel is still open. The close button therefore
        // passes false: a finished video has been paid already, and one closed early earns
        // nothing.
        p.onFinished = [this, alive] {
            if (!alive.expired()) Reward();
        };
        p.onClose = [this, alive] {
            if (!alive.expired()) CloseRewarded(false);
        };
        panel_ = &p;
    }
    Other("RewardedVideoAdOpened");
    Other("RewardedVideoAdStarted");
    Impression("rewarded_video", rewardedRevenue);
}

void OfflineAdMediation::Reward() {
    // Either the countdown or CloseRewarded(true) may come first; the second one finds
    // rewardGiven_ set and does not pay again.
    if (!rewardedShowing_ || rewardGiven_) return;
    rewardGiven_ = true;
    Other("RewardedVideoAdEnded");
    if (events_.rewardedVideoRewarded) events_.rewardedVideoRewarded(1, "Reward");
}

void OfflineAdMediation::LoadBanner(BannerPosition position) {
    // Stored before the early return, so a banner still loading opens at the position asked for
    // last.
    bannerPosition_ = position;
    if (bannerShown_ || bannerLoad_.loading) return;
    bannerLoad_.loading = true;
    bannerLoad_.left = loadSeconds;
}

void OfflineAdMediation::DestroyBanner() {
    bannerShown_ = false;
    // Clearing the slot also cancels a load in progress; otherwise a banner could appear after it
    // was dismissed.
    bannerLoad_ = {};
    if (HouseAdBanner* b = banner_.get()) b->Dismiss();
    banner_.reset();
}

// A slot counts down only while it is loading. With loadSeconds 0.5 and ticks of 0.2 s, left goes
// 0.3, 0.1, -0.1, and the load finishes on the third tick. A load that does not fill is not
// retried here; the caller has to ask again.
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
        // Filled or not, the outcome goes out as one availability event; a video has no separate
        // load-failed event here.
        rewarded_.ready = Fills();
        Other("RewardedVideoAvailabilityChanged", rewarded_.ready ? "true" : "false");
    }
    if (bannerLoad_.loading && (bannerLoad_.left -= seconds) <= 0) {
        bannerLoad_.loading = false;
        if (Fills()) {
            bannerShown_ = true;
            if (engine_) banner_ = &HouseAdBanner::Open(*engine_, bannerPosition_ == BannerPosition::Top);
            Other("BannerAdLoaded");
            Other("BannerAdScreenPresented");
            Impression("banner", bannerRevenue);
        } else if (events_.bannerLoadFailed) {
            events_.bannerLoadFailed(kNoFill, "no fill");
        }
    }
}

void OfflineAdMediation::ClosePanel() {
    if (HouseAdPanel* p = panel_.get()) p->Dismiss();
    panel_.reset();
}

void OfflineAdMediation::Close() {
    if (!interstitialShowing_) return;
    // Cleared before the panel is dismissed and the event sent, so a nested Close returns at the
    // guard and the handler may show another ad.
    interstitialShowing_ = false;
    ClosePanel();
    if (events_.interstitialClosed) events_.interstitialClosed();
}

void OfflineAdMediation::CloseRewarded(bool watched) {
    if (!rewardedShowing_) return;
    // Must come before the flag is cleared, because Reward ignores calls while no video is
    // showing. It also puts the reward event ahead of the closed event.
    if (watched) Reward();
    rewardedShowing_ = false;
    ClosePanel();
    if (events_.rewardedVideoClosed) events_.rewardedVideoClosed();
}

}  // namespace sb

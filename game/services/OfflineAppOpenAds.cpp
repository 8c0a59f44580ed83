#include "game/services/OfflineAppOpenAds.h"

namespace sb {

OfflineAppOpenAds::OfflineAppOpenAds(float fill, float load, uint64_t seed)
    : fillRate(fill), loadSeconds(load), random_(seed) {}

void OfflineAppOpenAds::LoadPortrait(const std::string&, std::function<void(AdId, const std::string&)> done) {
    pending_ = std::move(done);
    left_ = loadSeconds;
}

void OfflineAppOpenAds::Tick(float seconds) {
    if (!pending_ || (left_ -= seconds) > 0) return;
    auto done = std::move(pending_);
    pending_ = nullptr;
    if (random_.Value() < fillRate) {
        done(nextId_++, "");
    } else {
        done(0, "No fill.");
    }
}

void OfflineAppOpenAds::Show(AdId ad, Handlers handlers) {
    if (ad == 0 || showing_ != 0) {
        if (handlers.failedToPresent)
            handlers.failedToPresent(ad == 0 ? "No ad loaded." : "Another ad is showing.");
        return;
    }
    handlers_ = std::move(handlers);
    showing_ = ad;
    ++shown_;
    if (handlers_.presented) handlers_.presented();
    if (handlers_.impressionRecorded) handlers_.impressionRecorded();
    if (handlers_.paid) handlers_.paid("USD", 0);
}

void OfflineAppOpenAds::Dismiss() {
    if (showing_ == 0) return;
    showing_ = 0;
    Handlers h = std::move(handlers_);
    handlers_ = {};
    if (h.dismissed) h.dismissed();
}

void OfflineAppOpenAds::ChangeAppState(const std::string& state) {
    if (appState_) appState_(state);
}

}  // namespace sb

/*
 * Serves a house ad through load, show and dismiss. LoadPortrait stores one request, Tick counts
 * it down and answers with a new ad id, or 0 and an error text, and Show takes such an id and
 * calls the handlers. Dismiss ends the show, from the panel's button or a direct call.
 */
#include "game/services/OfflineAppOpenAds.h"

#include <cmath>

#include "game/services/HouseAdPanel.h"

namespace sb {

OfflineAppOpenAds::OfflineAppOpenAds(float fill, float load, uint64_t seed)
    : fillRate(fill), loadSeconds(load), random_(seed) {}

OfflineAppOpenAds::OfflineAppOpenAds(const ServiceConfig::AppOpen& s, eng::Engine* engine, bool testMode,
                                     uint64_t seed)
    : fillRate(s.fillRate),
      loadSeconds(s.loadSeconds),
      seconds(s.seconds),
      revenue(s.revenue),
      random_(seed),
      engine_(engine),
      testMode_(testMode) {}

void OfflineAppOpenAds::LoadPortrait(const std::string& adUnitId,
                                     std::function<void(AdId, const std::string&)> done) {
    // A new request replaces a pending one, whose callback is then never called, and restarts the
    // countdown.
    pending_ = std::move(done);
    pendingUnit_ = adUnitId;
    left_ = loadSeconds;
}

void OfflineAppOpenAds::Tick(float elapsed) {
    if (!pending_ || (left_ -= elapsed) > 0) return;
    // Moved out and cleared before the call, so that the callback can request the next load.
    auto done = std::move(pending_);
    pending_ = nullptr;
    if (pendingUnit_.empty()) {
        done(0, "Invalid ad unit id.");
    } else if (random_.Value() < fillRate) {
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
    if (engine_) {
        HouseAdPanel& p = HouseAdPanel::Open(*engine_, HouseAdPanel::Kind::AppOpen, seconds, testMode_);
        std::weak_ptr<bool> alive = alive_;
        p.onClose = [this, alive] {
            if (!alive.expired()) Dismiss();
        };
        panel_ = &p;
    }
    // Copies: a handler may show or load again.
    Handlers h = handlers_;
    if (h.presented) h.presented();
    if (h.impressionRecorded) h.impressionRecorded();
    // Micros are millionths: 0.005 USD is reported as 5000, rounded rather than truncated.
    if (h.paid) h.paid("USD", std::lround(revenue * 1e6));
}

void OfflineAppOpenAds::Dismiss() {
    if (showing_ == 0) return;
    // Cleared first, so a second call does nothing and the dismissed handler may show another ad.
    showing_ = 0;
    if (HouseAdPanel* p = panel_.get()) p->Dismiss();
    panel_.reset();
    Handlers h = std::move(handlers_);
    handlers_ = {};
    if (h.dismissed) h.dismissed();
}

void OfflineAppOpenAds::ChangeAppState(const std::string& state) {
    if (appState_) appState_(state);
}

}  // namespace sb

#pragma once
// OfflineAppOpenAds: the local app-open ad service: a house ad that loads after loadSeconds of real time
// with a settable fill rate. With an engine it shows as a full-screen HouseAdPanel whose close button
// dismisses it; without one Dismiss stands in for that button. Each show reports a paid event with the
// revenue in micros of a US dollar.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/Random.h"
#include "engine/scene/Object.h"
#include "game/services/AppOpenAdService.h"
#include "game/services/ServiceConfig.h"

namespace eng {
class Engine;
}

namespace sb {

class HouseAdPanel;

class OfflineAppOpenAds : public AppOpenAdService {
public:
    explicit OfflineAppOpenAds(float fillRate = 1.0f, float loadSeconds = 0.5f, uint64_t seed = 1);
    // engine: where the panel is drawn (it must outlive this service).
    OfflineAppOpenAds(const ServiceConfig::AppOpen& settings, eng::Engine* engine, bool testMode,
                      uint64_t seed = 1);

    float fillRate;
    float loadSeconds;
    float seconds = 3;   // countdown before the ad can be closed
    double revenue = 0;  // USD per impression

    void Initialize() override {}
    void LoadPortrait(const std::string& adUnitId,
                      std::function<void(AdId, const std::string&)> done) override;
    void Show(AdId ad, Handlers handlers) override;
    void SetAppStateListener(std::function<void(const std::string&)> listener) override {
        appState_ = std::move(listener);
    }
    void Tick(float seconds) override;

    // The house ad's close button.
    void Dismiss();
    static constexpr const char* kForeground = "Foreground";
    static constexpr const char* kBackground = "Background";
    // Reports an app-state change (kForeground, kBackground) to the listener.
    void ChangeAppState(const std::string& state);

    bool showing() const { return showing_ != 0; }
    bool loading() const { return static_cast<bool>(pending_); }
    int shownCount() const { return shown_; }
    HouseAdPanel* panel() const { return panel_.get(); }

private:
    eng::Random random_;
    eng::Engine* engine_ = nullptr;
    bool testMode_ = false;
    std::function<void(AdId, const std::string&)> pending_;
    std::string pendingUnit_;
    float left_ = 0;
    AdId nextId_ = 1;
    AdId showing_ = 0;
    int shown_ = 0;
    Handlers handlers_;
    std::function<void(const std::string&)> appState_;
    eng::Handle<HouseAdPanel> panel_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sb

#pragma once
// OfflineAppOpenAds: the local app-open ad service: a house ad that loads after loadSeconds with a settable
// fill rate and stays on screen until Dismiss is called by its screen.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/app/Random.h"
#include "game/services/AppOpenAdService.h"

namespace sb {

class OfflineAppOpenAds : public AppOpenAdService {
public:
    explicit OfflineAppOpenAds(float fillRate = 1.0f, float loadSeconds = 0.5f, uint64_t seed = 1);

    float fillRate;
    float loadSeconds;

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
    // Reports an app-state change ("Foreground", "Background") to the listener.
    void ChangeAppState(const std::string& state);

    bool showing() const { return showing_ != 0; }
    int shownCount() const { return shown_; }

private:
    eng::Random random_;
    std::function<void(AdId, const std::string&)> pending_;
    float left_ = 0;
    AdId nextId_ = 1;
    AdId showing_ = 0;
    int shown_ = 0;
    Handlers handlers_;
    std::function<void(const std::string&)> appState_;
};

}  // namespace sb

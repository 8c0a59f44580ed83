#pragma once
// AppOpenAdService: what the game asks of an app-open ad service: load one full-screen ad for an ad unit,
// show it with handlers for its life, and report app-state changes. OfflineAppOpenAds serves locally.
#include <functional>
#include <string>

namespace sb {

class AppOpenAdService {
public:
    using AdId = int;  // a loaded ad; 0 is none

    struct Handlers {
        std::function<void()> dismissed;
        std::function<void(const std::string& error)> failedToPresent;
        std::function<void()> presented;
        std::function<void()> impressionRecorded;
        std::function<void(const std::string& currency, long value)> paid;
    };

    virtual ~AppOpenAdService() = default;

    // done receives the ad, or 0 and an error message.
    virtual void Initialize() = 0;
    virtual void LoadPortrait(const std::string& adUnitId,
                              std::function<void(AdId ad, const std::string& error)> done) = 0;
    virtual void Show(AdId ad, Handlers handlers) = 0;
    virtual void SetAppStateListener(std::function<void(const std::string& state)> listener) = 0;
    // Advances pending loads by `seconds` of real time; the owner calls it every frame.
    virtual void Tick(float seconds) = 0;
};

}  // namespace sb

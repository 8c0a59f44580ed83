#pragma once
// RemoteConfigLoader: sets the interstitial interval (ManagerAds::timeShowAds) from the remote value
// "Time_Show_Ads". When its scene starts it asks whether the configured host can be reached: without an
// address or without a connection it logs "Error. Check internet connection!" and sets the interval to
// 30 s; otherwise it fetches 2 s later and, once the fetched values are active, applies the value. A failed
// fetch leaves the interval as it was (60 s from the ad manager); a value that is not a whole number of
// seconds from 0 to kMaxInterval is refused with a log line. Created once per app run; survives scene
// loads, so a fetch still lands after the loading screen has gone. Owns its service.
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/services/DependencyStatus.h"
#include "game/services/RemoteConfigService.h"

namespace sb {

class NetworkProbe;
struct ServiceConfig;

class RemoteConfigLoader : public eng::Component {
public:
    static constexpr const char* kTimeShowAds = "Time_Show_Ads";
    static constexpr float kNoNetworkInterval = 30;
    static constexpr float kFetchDelay = 2;
    static constexpr long kMaxInterval = 3600;

    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;  // not read
    std::string url;                               // the remote configuration's address; "" means no network
    float probeSeconds = 10;                       // how long the reachability check may take
    std::shared_ptr<RemoteConfigService> service;  // nullptr when remote configuration is off

    void DelayGetData();
    void FetchDataAsync();
    void FetchComplete(RemoteConfigService::TaskStatus task);
    void ShowData();

    // The existing one (in the engine's persistent scene), or a new object "RemoteConfigLoader" in `scene`
    // with the HTTP service of the build's settings.
    static RemoteConfigLoader& Create(eng::Scene& scene, const ServiceConfig& config);

    RemoteConfigLoader();
    ~RemoteConfigLoader() override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void NoNetwork();

    std::unique_ptr<NetworkProbe> probe_;
};

}  // namespace sb

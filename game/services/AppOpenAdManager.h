#pragma once
// AppOpenAdManager: keeps one app-open ad loaded and shows it once per app run, when the first race scene
// starts (the game controller asks while showAppOpen is 0). Created once; survives scene loads. Owns its
// ad service; without one (app-open ads off in the build's settings) nothing loads or shows.
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/services/AppOpenAdService.h"

namespace sb {

struct ServiceConfig;

class AppOpenAdManager : public eng::Component {
public:
    inline static AppOpenAdManager* ins = nullptr;

    std::string appOpenAdUnitID;           // a setting of the build, set by the content
    AppOpenAdService::AdId appOpenAd = 0;  // the ad ready to show; 0 none
    bool isShowingAd = false;
    int showAppOpen = 0;  // 1 once the game controller made its attempt

    // The service; nullptr when app-open ads are off.
    std::shared_ptr<AppOpenAdService> sdk;

    bool IsAdAvailable() const { return appOpenAd != 0; }
    bool IsAdvailable() const { return appOpenAd != 0 && !isShowingAd; }
    void LoadAd();
    void ShowAppOpenAds();
    void OnAppStateChanged(const std::string& state);

    // The manager of the app run: the existing one, or a new object "AppOpenAdManager" in `scene` with
    // the house ad of the build's settings (read from the engine's folders, or given), drawn when the
    // engine has a window.
    static AppOpenAdManager& Create(eng::Scene& scene);
    static AppOpenAdManager& Create(eng::Scene& scene, const ServiceConfig& config);

    ~AppOpenAdManager() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int pauseListener_ = 0;  // the app's background notice, told to the service's app-state notifier
};

}  // namespace sb

#pragma once
// ServiceConfig: the build's settings of the outside services (mediation keys, test mode, app-open ad unit,
// attribution token, collector and remote-config addresses, the house-ad numbers), read from
// resources/config/services.json with <data folder>/config/services.json laid over it field by field.
// A section with a missing or malformed field stays empty, which turns that service off (for analytics only
// the upload: the local event log runs on its defaults), and is named in one log line told as every loader
// tells its problems (game/core/JsonReader): "services config: <file>: <element>: <what is wrong>; <service>
// switched off". Keys and tokens never reach the log, not even when they are malformed.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace sb {

struct ServiceConfig {
    // The local ad network behind the mediation interface.
    struct HouseAds {
        float fillRate = 1;              // chance that a load fills, 0..1
        float loadSeconds = 0.5f;        // how long a load takes
        float interstitialSeconds = 5;   // countdown before an interstitial can be closed
        float rewardedSeconds = 15;      // length of a rewarded video
        double interstitialRevenue = 0;  // USD per impression
        double rewardedRevenue = 0;
        double bannerRevenue = 0;
    };
    struct Ads {
        std::string appKeyAndroid;  // 8 hexadecimal digits
        std::string appKeyIOS;      // 8 hexadecimal digits
        // The test-mode key: the build's own Android key, whatever the data folder lays over it.
        std::string appKeyTest;
        bool enableTestMode = false;
        HouseAds house;
    };
    struct AppOpen {
        std::string appOpenAdUnitID;
        float fillRate = 1;
        float loadSeconds = 0.5f;
        float seconds = 5;   // countdown before the ad can be closed
        double revenue = 0;  // USD per impression
    };
    struct Attribution {
        std::string appToken;  // 12 lowercase letters and digits
    };
    struct Analytics {
        std::string collectorUrl;  // "" keeps events in the local event log only
        int batchSize = 20;        // events per upload
        float timeoutSeconds = 10;
        float maxBackoffSeconds = 300;  // longest wait between two failed uploads
        int maxFolderMegabytes = 32;    // the analytics folder's cap on disk; the oldest events go first
    };
    struct RemoteConfig {
        std::string url;  // "" means no network
        float timeoutSeconds = 10;
    };

    std::optional<Ads> ads;
    std::optional<AppOpen> appOpen;
    std::optional<Attribution> attribution;
    std::optional<Analytics> analytics;
    std::optional<RemoteConfig> remoteConfig;

    static constexpr const char* kFile = "config/services.json";

    // The build's file under resourcesPath, overlaid by the one under dataPath when that exists. A file
    // that cannot be read or parsed turns every service off.
    static ServiceConfig Load(const std::string& resourcesPath, const std::string& dataPath);
    // The object in the text of one settings file, or nullopt with the fault in `problems`: "<file>: not
    // valid JSON at line L, column C: <reason>" (the reason never quotes the text: it may hold a key) or
    // "<file>: must hold a JSON object".
    static std::optional<nlohmann::json> ParseFile(const std::string& text, const std::string& file,
                                                   std::vector<std::string>& problems);
    // The settings in `json`; `origin(element)` names the file an element ("ads", "ads.fillRate") came
    // from. `buildAndroidKey` is the build's Android key (the test-mode key); empty takes the one in `json`.
    // Each fault, at most one per section, is "<file>: <element>: <what is wrong>": added to `problems` when
    // given (the lint), else logged with the service it switched off.
    static ServiceConfig FromJson(const nlohmann::json& json, const std::string& buildAndroidKey,
                                  const std::function<std::string(const std::string& element)>& origin,
                                  std::vector<std::string>* problems = nullptr);
};

}  // namespace sb

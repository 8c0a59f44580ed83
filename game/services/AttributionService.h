#pragma once
// AttributionService: what the game asks of an install-attribution service: start with the app's token,
// report back through six callbacks, and take ad-revenue records. LocalAttribution serves locally.
#include <functional>
#include <optional>
#include <string>

namespace sb {

class AttributionService {
public:
    enum class Environment { Sandbox, Production };
    enum class LogLevel { Verbose, Debug, Info, Warn, Error, Suppress };

    // Fields the service may leave out are optional; a callback reports only the present ones.
    struct Attribution {
        std::optional<std::string> trackerName, trackerToken, network, campaign, adgroup, creative,
            clickLabel, adid;
    };
    struct EventSuccess {
        std::optional<std::string> message, timestamp, adid, eventToken, callbackId, jsonResponse;
    };
    struct EventFailure : EventSuccess {
        bool willRetry = false;
    };
    struct SessionSuccess {
        std::optional<std::string> message, timestamp, adid, jsonResponse;
    };
    struct SessionFailure : SessionSuccess {
        bool willRetry = false;
    };

    struct Config {
        std::string appToken;
        Environment environment = Environment::Production;
        LogLevel logLevel = LogLevel::Info;
        // The service's own log lines; it never writes the app token into one.
        std::function<void(const std::string& line)> logDelegate;
        std::function<void(const Attribution&)> attributionChanged;
        std::function<void(const EventSuccess&)> eventTracked;
        std::function<void(const EventFailure&)> eventTrackingFailed;
        std::function<void(const SessionSuccess&)> sessionTracked;
        std::function<void(const SessionFailure&)> sessionTrackingFailed;
        std::function<void(const std::optional<std::string>& deeplink)> deferredDeeplink;
    };

    // Revenue of one ad impression.
    struct AdRevenue {
        std::string source;  // where the revenue comes from, e.g. kAdRevenueSourceMediation
        double revenue = 0;
        std::string currency = "USD";
        std::string network;
        std::string unit;
        std::string placement;
    };
    // The source of revenue reported by the ad mediation service.
    static constexpr const char* kAdRevenueSourceMediation = "house_mediation";

    virtual ~AttributionService() = default;

    // The callbacks run on the main thread, from Poll.
    virtual void Start(Config config) = 0;
    virtual void TrackAdRevenue(const AdRevenue& record) = 0;
    virtual void Poll() = 0;
};

}  // namespace sb

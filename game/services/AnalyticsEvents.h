#pragma once
// AnalyticsEvents: every game event bound for the analytics service. Each event is written to the log as
// "analytics: <name>" (parameters as " key=value"), recorded by the analytics service when one is
// connected, and handed to the observer sink, if one is set (tests watch events through it).
#include <functional>
#include <memory>
#include <string>

#include "game/services/AnalyticsService.h"

namespace sb {

class AnalyticsEvents {
public:
    using Params = AnalyticsService::Params;
    using Sink = std::function<void(const std::string& name, const Params& params)>;

    // Receives every event after it is logged; an empty sink disconnects.
    static void SetSink(Sink sink);
    // The service that records events; held weakly, its owner keeps it alive (empty disconnects).
    static void SetService(std::weak_ptr<AnalyticsService> service);
    static std::shared_ptr<AnalyticsService> Service();

    // The event `name` with no parameters. Level, button and factory events go through it; the caller
    // builds the name from a Const prefix and a number.
    static void LogLevelEvent(const std::string& name);
    // "START_LEVEL_" + level, only the first time on this install (the flag is kept by Pref).
    static void SetStartLv(int level);
    // "PLAY_LEVEL_" + level, every time.
    static void SetplayLv(int level);
    // "UPDGRADE_VEHICLE_" + the vehicle's tag + level; an id outside 0..9 logs nothing.
    static void UpdateVehicle(int id, int level);
    // "INTER_AD_SHOW" and "VIDEO_REWARD_AD_SHOW".
    static void InterAdShow();
    static void VideoRewardAdShow();
    // "ad_impression" with ad_platform, ad_source, ad_unit_name, ad_format, currency "USD" and value.
    static void AdImpression(const std::string& adPlatform, const std::string& adSource,
                             const std::string& adUnitName, const std::string& adFormat, double value);

    // The tag of a VehicleId in upgrade events ("_CAR_" for 1), or "" for an id outside 0..9.
    static std::string VehicleTag(int id);

    static constexpr const char* kInterAdShow = "INTER_AD_SHOW";
    static constexpr const char* kVideoRewardAdShow = "VIDEO_REWARD_AD_SHOW";
    static constexpr const char* kAdImpression = "ad_impression";

private:
    static void Send(const std::string& name, const Params& params);
};

}  // namespace sb

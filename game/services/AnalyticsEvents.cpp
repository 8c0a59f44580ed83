/*
 * Gives each game moment its event name and parameters and passes them through one funnel, Send,
 * which logs, then records, then notifies the observer. The sink and the service are shared by the
 * whole process and may be set, replaced or missing at any time, since Send looks them up afresh
 * for each event. Level and vehicle events put their numbers in the name, while ad impressions
 * carry theirs as parameters.
 */
#include "game/services/AnalyticsEvents.h"

#include <array>
#include <charconv>
#include <system_error>

#include "engine/app/Log.h"
#include "engine/compat/Compat.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/core/VehicleId.h"

namespace sb {
namespace {

// Returns a reference to one static built on first use, so SetSink and Send work on the same
// object however early they are called.
AnalyticsEvents::Sink& CurrentSink() {
    static AnalyticsEvents::Sink sink;
    return sink;
}

std::weak_ptr<AnalyticsService>& CurrentService() {
    static std::weak_ptr<AnalyticsService> service;
    return service;
}

// Indexed by VehicleId, so the order matters. A new id needs its tag at the same position: a
// missing entry would be a null pointer, from which VehicleTag cannot build a string.
const std::array<const char*, VehicleId::Count> kVehicleTags = {
    "_HUMAN_",    "_CAR_",  "_HELICOPTER_", "_PARADING_", "_CANO_",
    "_ARMORCAR_", "_BIKE_", "_SNOW_",       "_KAYA_",     "_DRILLING_"};

// Shortest text that reads back as the same double, without an exponent when it fits.
std::string DoubleText(double value) {
    // Fixed notation of 1e300 needs 301 digits and overflows the 64 characters; the second call
    // then writes it with an exponent. The text has no terminator, so result.ptr marks its end.
    char buffer[64];
    auto result = eng::ToChars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc()) result = eng::ToChars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string ValueText(const AnalyticsService::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    // Value holds either a string or a double, so this get succeeds once the string is ruled out;
    // a third type would throw here.
    return DoubleText(std::get<double>(value));
}

}  // namespace

void AnalyticsEvents::SetSink(Sink sink) { CurrentSink() = std::move(sink); }
void AnalyticsEvents::SetService(std::weak_ptr<AnalyticsService> service) {
    CurrentService() = std::move(service);
}
std::shared_ptr<AnalyticsService> AnalyticsEvents::Service() { return CurrentService().lock(); }

void AnalyticsEvents::Send(const std::string& name, const Params& params) {
    std::string line = "analytics: " + name;
    for (const auto& [key, value] : params) line += " " + key + "=" + ValueText(value);
    eng::Log::Info(line);
    // The locked pointer keeps the service alive through LogEvent, even if its owner lets go
    // meanwhile.
    if (std::shared_ptr<AnalyticsService> service = Service()) service->LogEvent(name, params);
    // A copy, so a sink that replaces itself while it runs stays alive until it returns.
    Sink sink = CurrentSink();
    if (sink) sink(name, params);
}

void AnalyticsEvents::LogLevelEvent(const std::string& name) { Send(name, {}); }

void AnalyticsEvents::SetStartLv(int level) {
    // The flag is kept per level and set only after the event is sent.
    if (Pref::GetStartLv(level) != 0) return;
    LogLevelEvent(Const::START_LEVEL_ + std::to_string(level));
    Pref::SetStartLv(level);
}

void AnalyticsEvents::SetplayLv(int level) { LogLevelEvent(Const::PLAY_LEVEL_ + std::to_string(level)); }

std::string AnalyticsEvents::VehicleTag(int id) {
    // The range check comes before the cast, which would turn -1 into a huge index.
    if (id < 0 || id >= static_cast<int>(kVehicleTags.size())) return "";
    return kVehicleTags[static_cast<size_t>(id)];
}

void AnalyticsEvents::UpdateVehicle(int id, int level) {
    const std::string tag = VehicleTag(id);
    if (tag.empty()) return;
    // The tag brings its own underscores: id 1 at level 3 ends the name in "_CAR_3".
    LogLevelEvent(Const::UPDGRADE_VEHICLE + tag + std::to_string(level));
}

void AnalyticsEvents::InterAdShow() { Send(kInterAdShow, {}); }

void AnalyticsEvents::VideoRewardAdShow() { Send(kVideoRewardAdShow, {}); }

void AnalyticsEvents::AdImpression(const std::string& adPlatform, const std::string& adSource,
                                   const std::string& adUnitName, const std::string& adFormat, double value) {
    Send(kAdImpression, {{"ad_platform", adPlatform},
                         {"ad_source", adSource},
                         {"ad_unit_name", adUnitName},
                         {"ad_format", adFormat},
                         {"currency", std::string("USD")},
                         {"value", value}});
}

}  // namespace sb

/*
 * Carries one setting, the seconds between paced interstitials, from a remote configuration to
 * ManagerAds. Start probes the configuration host and Update acts on the answer: it either
 * schedules DelayGetData or sets the no-network interval. DelayGetData starts the fetch,
 * FetchComplete activates a successful one, and ShowData checks the value before writing it.
 * Without a service none of this runs, and a missing or refused value leaves the interval as it
 * was.
 */
#include "game/services/RemoteConfigLoader.h"

#include <cmath>
#include <ctime>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/services/HttpRemoteConfig.h"
#include "game/services/ManagerAds.h"
#include "game/services/NetworkProbe.h"
#include "game/services/ServiceConfig.h"

namespace sb {
namespace {

std::string TimeText(RemoteConfigService::Clock::time_point t) {
    const std::time_t seconds = RemoteConfigService::Clock::to_time_t(t);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // With a four-digit year the text is 23 characters, which fits with its terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

// The value as it came, cut short for the log.
std::string Shown(const nlohmann::json& value) {
    std::string text = value.dump();
    // The result stays within 64 bytes: a dump of 65 is cut to 61 plus three dots.
    if (text.size() > 64) text = text.substr(0, 61) + "...";
    return text;
}

ManagerAds* Ads() {
    if (!ManagerAds::ins) eng::Log::Error("RemoteConfigLoader: no ManagerAds");
    return ManagerAds::ins;
}

}  // namespace

RemoteConfigLoader::RemoteConfigLoader() = default;
RemoteConfigLoader::~RemoteConfigLoader() = default;

RemoteConfigLoader& RemoteConfigLoader::Create(eng::Scene& scene, const ServiceConfig& config) {
    // Awake moves the loader's object to the persistent scene, so a loader from an earlier call is
    // found there. It is returned unchanged and `config` is ignored.
    if (auto* existing = scene.engine().scenes().persistentScene().FindObjectOfType<RemoteConfigLoader>(true))
        return *existing;
    auto& loader = scene.CreateObject("RemoteConfigLoader").AddComponent<RemoteConfigLoader>();
    if (config.remoteConfig) {
        // Start reads these three fields, so they have to be filled in before it runs.
        loader.url = config.remoteConfig->url;
        loader.probeSeconds = config.remoteConfig->timeoutSeconds;
        loader.service = std::make_shared<HttpRemoteConfig>(*config.remoteConfig);
    }
    return loader;
}

void RemoteConfigLoader::Awake() {
    // Update schedules the fetch by this name; the two strings must match.
    RegisterOperation("DelayGetData", [this] { DelayGetData(); });
    engine().scenes().DontDestroyOnLoad(gameObject());
}

void RemoteConfigLoader::Start() {
    if (!service) return;
    if (url.empty()) {
        NoNetwork();
        return;
    }
    // Whether the host answers at all is learnt while the frames go on; Update acts on the answer.
    probe_ = std::make_unique<NetworkProbe>(url, probeSeconds);
}

void RemoteConfigLoader::Update() {
    if (probe_) {
        if (std::optional<bool> reachable = probe_->Result()) {
            // Read before the reset, which destroys the probe. The reset also makes sure the
            // answer is acted on once.
            const std::string why = probe_->error();
            probe_.reset();
            if (*reachable) {
                Invoke("DelayGetData", kFetchDelay);
            } else {
                eng::Log::Info("RemoteConfigLoader: the configuration host cannot be reached: " + why);
                NoNetwork();
            }
        }
    }
    if (service) service->Poll();
}

// Reached when there is no address to probe or the probe fails. A fetch that fails after a
// successful probe does not come here and leaves the interval alone.
void RemoteConfigLoader::NoNetwork() {
    eng::Log::Info("Error. Check internet connection!");
    if (ManagerAds* ads = Ads()) ads->timeShowAds = kNoNetworkInterval;
}

void RemoteConfigLoader::DelayGetData() { FetchDataAsync(); }

void RemoteConfigLoader::FetchDataAsync() {
    if (!service) return;
    eng::Log::Info("Fetching data...");
    // The answer can arrive after this component is gone; the handle then gives null and the
    // result is dropped.
    eng::Handle<RemoteConfigLoader> self(this);
    service->FetchAsync(std::chrono::seconds(0), [self](RemoteConfigService::TaskStatus task) {
        if (RemoteConfigLoader* l = self.get()) l->FetchComplete(task);
    });
}

void RemoteConfigLoader::FetchComplete(RemoteConfigService::TaskStatus task) {
    using Status = RemoteConfigService::LastFetchStatus;
    // Two separate reports: the service's fetch info decides whether the values are activated,
    // while the task status passed in is only logged.
    const RemoteConfigService::FetchInfo info = service->Info();
    switch (info.lastFetchStatus) {
        case Status::Pending:
            eng::Log::Info("Latest Fetch call still pending.");
            break;
        case Status::Failure:
            if (info.lastFetchFailureReason == RemoteConfigService::FetchFailureReason::Throttled)
                eng::Log::Info("Fetch throttled until " + TimeText(info.throttledEndTime));
            else
                eng::Log::Info("Fetch failed for unknown reason");
            break;
        case Status::Success: {
            // The value is read once the fetched values are active, so a first run reads what it fetched.
            eng::Handle<RemoteConfigLoader> self(this);
            // fetchTime is copied into the callback because `info` is a local that may be gone by
            // the time activation finishes.
            service->ActivateAsync([self, fetchTime = info.fetchTime](bool) {
                RemoteConfigLoader* l = self.get();
                if (!l) return;
                eng::Log::Info("Remote data loaded and ready (last fetch time " + TimeText(fetchTime) + ").");
                l->ShowData();
            });
            break;
        }
    }
    switch (task) {
        case RemoteConfigService::TaskStatus::Canceled:
            eng::Log::Info("Fetch canceled.");
            break;
        case RemoteConfigService::TaskStatus::Faulted:
            eng::Log::Info("Fetch encountered an error.");
            break;
        case RemoteConfigService::TaskStatus::Completed:
            eng::Log::Info("Fetch completed successfully!");
            break;
    }
}

void RemoteConfigLoader::ShowData() {
    ManagerAds* ads = Ads();
    // Built before anything changes, so each message about a missing or refused value names the
    // interval that stays in force.
    const std::string keeping =
        ads ? "; the interval stays " + std::to_string(static_cast<long>(ads->timeShowAds)) + " s" : "";
    const std::optional<nlohmann::json> value = service->GetValue(kTimeShowAds);
    if (!value) {
        eng::Log::Info(std::string("RemoteConfigLoader: the remote configuration has no ") + kTimeShowAds +
                       keeping);
        return;
    }
    // Any JSON number with no fractional part is a whole number of seconds (45 and 45.0 alike); the range is
    // checked on the value as it came, so a huge one is never wrapped into another number first.
    const bool whole =
        value->is_number_integer() || (value->is_number_float() && std::isfinite(value->get<double>()) &&
                                       std::floor(value->get<double>()) == value->get<double>());
    // Refuses 45.5, whose floor is 45, and also the string "45", which is not a JSON number.
    if (!whole) {
        eng::Log::Warning(std::string("RemoteConfigLoader: refused ") + kTimeShowAds + " = " + Shown(*value) +
                          ", not a whole number of seconds" + keeping);
        return;
    }
    // Unsigned is tested first because is_number_integer() is true for unsigned values too, and
    // one above the int64 range would turn negative if read as int64_t. Parsed from JSON text, 45
    // takes the first branch, -5 the second, where it is refused, and 45.0 the third. Both 0 and
    // kMaxInterval are accepted.
    const bool inRange =
        value->is_number_unsigned()  ? value->get<uint64_t>() <= static_cast<uint64_t>(kMaxInterval)
        : value->is_number_integer() ? value->get<int64_t>() >= 0 && value->get<int64_t>() <= kMaxInterval
                                     : value->get<double>() >= 0 && value->get<double>() <= kMaxInterval;
    if (!inRange) {
        eng::Log::Warning(std::string("RemoteConfigLoader: refused ") + kTimeShowAds + " = " + Shown(*value) +
                          ", outside 0.." + std::to_string(kMaxInterval) + " s" + keeping);
        return;
    }
    // Converted only after the range check, since casting a double too large for int64_t is
    // undefined behaviour.
    const int64_t seconds =
        value->is_number_float() ? static_cast<int64_t>(value->get<double>()) : value->get<int64_t>();
    eng::Log::Info(std::string(kTimeShowAds) + ": " + std::to_string(seconds));
    // Without a ManagerAds the value is still checked and logged, but not stored anywhere.
    if (ads) ads->timeShowAds = static_cast<float>(seconds);
}

}  // namespace sb

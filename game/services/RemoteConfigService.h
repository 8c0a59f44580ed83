#pragma once
// RemoteConfigService: what the game asks of a remote configuration service: fetch the values, report the
// state of the last fetch, activate what was fetched, and read active values. HttpRemoteConfig serves them
// from an address of the build's settings.
#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace sb {

class RemoteConfigService {
public:
    using Clock = std::chrono::system_clock;
    enum class LastFetchStatus { Success, Failure, Pending };
    enum class FetchFailureReason { Invalid, Throttled, Error };
    // How a fetch request ended.
    enum class TaskStatus { Completed, Faulted, Canceled };

    struct FetchInfo {
        LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;  // pending until a fetch has ended
        FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
        Clock::time_point fetchTime{};         // of the last successful fetch
        Clock::time_point throttledEndTime{};  // no fetch goes out before it
    };

    virtual ~RemoteConfigService() = default;

    // Fetches unless values younger than cacheExpiration are there; `done` runs on the main thread (Poll).
    virtual void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(TaskStatus)> done) = 0;
    virtual FetchInfo Info() const = 0;
    // Makes the fetched values the active ones; `done(activated)` runs on the main thread (Poll).
    virtual void ActivateAsync(std::function<void(bool activated)> done) = 0;
    // The active value of `key`, or nullopt when the active values do not define it.
    virtual std::optional<nlohmann::json> GetValue(const std::string& key) const = 0;
    // Main thread, every frame: runs finished asynchronous work and passes on log lines.
    virtual void Poll() = 0;
};

}  // namespace sb

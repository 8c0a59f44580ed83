#pragma once
// HttpRemoteConfig: the remote configuration service over HTTP: a fetch GETs the settings' address (an
// engine HttpRequest, polled each frame) and expects a JSON object of values. An answer of HTTP 429 throttles
// fetches (for its Retry-After, or a minute); any other HTTP error, a timeout, a redirect loop, a body that
// is not a JSON object, or a missing address is a failed fetch, logged with its reason. Fetched values become
// active on ActivateAsync. Every answer reaches the caller from Poll, on the main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "game/services/RemoteConfigService.h"
#include "game/services/ServiceConfig.h"

namespace sb {

class HttpRemoteConfig : public RemoteConfigService {
public:
    static constexpr int kDefaultThrottleSeconds = 60;

    explicit HttpRemoteConfig(const ServiceConfig::RemoteConfig& settings);
    // Cuts a fetch in flight short; its callback never runs.
    ~HttpRemoteConfig() override = default;
    HttpRemoteConfig(const HttpRemoteConfig&) = delete;
    HttpRemoteConfig& operator=(const HttpRemoteConfig&) = delete;

    void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(TaskStatus)> done) override;
    FetchInfo Info() const override { return info_; }
    void ActivateAsync(std::function<void(bool activated)> done) override;
    std::optional<nlohmann::json> GetValue(const std::string& key) const override;
    void Poll() override;

    int fetchesSent() const { return fetchesSent_; }
    bool fetching() const { return request_ != nullptr; }

private:
    void Finish(const eng::HttpRequest::Response& response);
    void Fail(FetchFailureReason reason, const std::string& why);

    ServiceConfig::RemoteConfig settings_;
    FetchInfo info_;
    nlohmann::json fetched_ = nlohmann::json::object();
    nlohmann::json active_ = nlohmann::json::object();
    bool fetchedIsNewer_ = false;
    bool anySuccess_ = false;
    int fetchesSent_ = 0;
    std::vector<std::function<void(TaskStatus)>> waiting_;  // callers of the fetch in flight
    std::vector<std::function<void()>> due_;                // answers that need no network, run by Poll
    std::unique_ptr<eng::HttpRequest> request_;             // the fetch in flight
};

}  // namespace sb

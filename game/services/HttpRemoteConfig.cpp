#include "game/services/HttpRemoteConfig.h"

#include <system_error>

#include "engine/app/Log.h"

namespace sb {

HttpRemoteConfig::HttpRemoteConfig(const ServiceConfig::RemoteConfig& settings) : settings_(settings) {}

HttpRemoteConfig::~HttpRemoteConfig() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

void HttpRemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration,
                                  std::function<void(TaskStatus)> done) {
    if (worker_.joinable()) {
        // One fetch at a time; a second caller hears the same answer.
        waiting_.push_back(std::move(done));
        return;
    }
    const Clock::time_point now = Clock::now();
    if (now < info_.throttledEndTime) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Throttled;
        due_.push_back([done = std::move(done)] {
            if (done) done(TaskStatus::Faulted);
        });
        return;
    }
    if (anySuccess_ && cacheExpiration.count() > 0 && now - info_.fetchTime < cacheExpiration) {
        due_.push_back([done = std::move(done)] {
            if (done) done(TaskStatus::Completed);
        });
        return;
    }
    if (settings_.url.empty()) {
        Fail(FetchFailureReason::Error, "no address is configured");
        due_.push_back([done = std::move(done)] {
            if (done) done(TaskStatus::Faulted);
        });
        return;
    }
    waiting_.push_back(std::move(done));
    info_.lastFetchStatus = LastFetchStatus::Pending;
    ++fetchesSent_;
    HttpClient::Request request;
    request.url = settings_.url;
    request.headers = {"Accept: application/json"};
    request.timeoutSeconds = settings_.timeoutSeconds;
    try {
        worker_ = std::thread([this, request] {
            HttpClient::Response response = HttpClient::Send(request, &stop_);
            std::lock_guard<std::mutex> lock(mutex_);
            response_ = std::move(response);
        });
    } catch (const std::system_error& e) {
        // No thread to send it from (the system's limit, or a platform without threads): a failed fetch.
        HttpClient::Response failed;
        failed.error = std::string("cannot start the request: ") + e.what();
        std::lock_guard<std::mutex> lock(mutex_);
        response_ = std::move(failed);
    }
}

void HttpRemoteConfig::Fail(FetchFailureReason reason, const std::string& why) {
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = reason;
    eng::Log::Warning("remote config: fetch failed: " + why);
}

void HttpRemoteConfig::Finish(const HttpClient::Response& r) {
    if (!r.transportOk) {
        Fail(FetchFailureReason::Error, r.error);
    } else if (r.status == 429) {
        const long wait = r.retryAfterSeconds > 0 ? r.retryAfterSeconds : kDefaultThrottleSeconds;
        info_.throttledEndTime = Clock::now() + std::chrono::seconds(wait);
        Fail(FetchFailureReason::Throttled, "HTTP 429, throttled for " + std::to_string(wait) + " s");
    } else if (r.status < 200 || r.status >= 300) {
        Fail(FetchFailureReason::Error, "HTTP " + std::to_string(r.status));
    } else {
        nlohmann::json values = nlohmann::json::parse(r.body, nullptr, false);
        if (values.is_discarded()) {
            Fail(FetchFailureReason::Error, "the answer is not valid JSON");
        } else if (!values.is_object()) {
            Fail(FetchFailureReason::Error, "the answer is not a JSON object");
        } else {
            fetched_ = std::move(values);
            fetchedIsNewer_ = true;
            anySuccess_ = true;
            info_.lastFetchStatus = LastFetchStatus::Success;
            info_.fetchTime = Clock::now();
        }
    }
    const TaskStatus task =
        info_.lastFetchStatus == LastFetchStatus::Success ? TaskStatus::Completed : TaskStatus::Faulted;
    std::vector<std::function<void(TaskStatus)>> waiting;
    waiting.swap(waiting_);
    for (auto& done : waiting)
        if (done) done(task);
}

void HttpRemoteConfig::ActivateAsync(std::function<void(bool)> done) {
    due_.push_back([this, done = std::move(done)] {
        const bool activated = fetchedIsNewer_;
        if (activated) {
            active_ = fetched_;
            fetchedIsNewer_ = false;
        }
        if (done) done(activated);
    });
}

std::optional<nlohmann::json> HttpRemoteConfig::GetValue(const std::string& key) const {
    auto it = active_.find(key);
    if (it == active_.end()) return std::nullopt;
    return *it;
}

void HttpRemoteConfig::Poll() {
    std::vector<std::function<void()>> due;
    due.swap(due_);
    for (auto& f : due) f();

    std::optional<HttpClient::Response> response;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        response.swap(response_);
    }
    if (!response) return;
    if (worker_.joinable()) worker_.join();
    Finish(*response);
}

}  // namespace sb

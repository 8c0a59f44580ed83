/*
 * Fetches a JSON object of settings and serves values from it in two stages. FetchAsync starts a
 * request or queues an immediate result; Poll must be called regularly, as it runs the queued
 * callbacks and passes a finished answer to Finish. Finish stores good values in fetched_, but
 * GetValue reads only active_, so new values show after ActivateAsync has copied them over. A
 * failed fetch leaves both sets as they were.
 */
#include "game/services/HttpRemoteConfig.h"

#include "engine/app/Log.h"

namespace sb {

HttpRemoteConfig::HttpRemoteConfig(const ServiceConfig::RemoteConfig& settings) : settings_(settings) {}

void HttpRemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration,
                                  std::function<void(TaskStatus)> done) {
    if (request_) {
        // One fetch at a time; a second caller hears the same answer.
        waiting_.push_back(std::move(done));
        return;
    }
    const Clock::time_point now = Clock::now();
    if (now < info_.throttledEndTime) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Throttled;
        // Results known at once are queued too, so done runs from Poll and not inside the caller's
        // own FetchAsync.
        due_.push_back([done = std::move(done)] {
            if (done) done(TaskStatus::Faulted);
        });
        return;
    }
    // With an expiry of 3600 s and a success 600 s ago, the fetch completes without a request; an
    // expiry of 0 skips this shortcut. anySuccess_ guards fetchTime, which means nothing before
    // the first success.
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
    eng::HttpRequest::Options request;
    request.url = settings_.url;
    request.headers = {"Accept: application/json"};
    request.timeoutSeconds = settings_.timeoutSeconds;
    request_ = std::make_unique<eng::HttpRequest>(std::move(request));
}

void HttpRemoteConfig::Fail(FetchFailureReason reason, const std::string& why) {
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = reason;
    eng::Log::Warning("remote config: fetch failed: " + why);
}

void HttpRemoteConfig::Finish(const eng::HttpRequest::Response& r) {
    if (!r.transportOk) {
        Fail(FetchFailureReason::Error, r.error);
    } else if (r.status == 429) {
        // Retry-After: 120 blocks fetches for 120 s; a missing (-1) or zero value falls back to
        // the default. Until then FetchAsync answers Faulted without using the network.
        const long wait = r.retryAfterSeconds > 0 ? r.retryAfterSeconds : kDefaultThrottleSeconds;
        info_.throttledEndTime = Clock::now() + std::chrono::seconds(wait);
        Fail(FetchFailureReason::Throttled, "HTTP 429, throttled for " + std::to_string(wait) + " s");
    } else if (r.status < 200 || r.status >= 300) {
        Fail(FetchFailureReason::Error, "HTTP " + std::to_string(r.status));
    } else {
        // With exceptions turned off, a parse error comes back as a discarded value, tested next.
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
    // Swapped out first, so a callback that calls FetchAsync adds to a fresh list and not to the
    // one being walked.
    waiting.swap(waiting_);
    for (auto& done : waiting)
        if (done) done(task);
}

void HttpRemoteConfig::ActivateAsync(std::function<void(bool)> done) {
    due_.push_back([this, done = std::move(done)] {
        // Read when the queued step runs, not when it was asked for. A second activation of the
        // same fetch reports false and leaves active_ alone.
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
    // Callbacks queued by these callbacks land in the emptied due_ and wait for the next Poll, so
    // the loop always walks a fixed list.
    due.swap(due_);
    for (auto& f : due) f();

    if (!request_ || !request_->done()) return;
    // Moved out before Finish, so request_ is already empty when the callbacks run and one of them
    // can start a new fetch.
    const std::unique_ptr<eng::HttpRequest> request = std::move(request_);
    Finish(request->response());
}

}  // namespace sb

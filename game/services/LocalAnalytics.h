#pragma once
// LocalAnalytics: the local analytics service. Every event is appended at once to the event log in the data
// folder (analytics/events.jsonl, one JSON object a line: time, session, seq, name, params) and flushed, so a
// crash of the game loses none. With a collector address in the settings an EventUploader sends the log's
// undelivered lines to it from a worker thread. A log that grew past kRotateBytes with nothing left to
// deliver is moved aside to events.1.jsonl when the service starts.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/services/AnalyticsService.h"
#include "game/services/EventUploader.h"
#include "game/services/ServiceConfig.h"

namespace sb {

class LocalAnalytics : public AnalyticsService {
public:
    static constexpr const char* kFolder = "analytics";
    static constexpr const char* kLogName = "events.jsonl";
    static constexpr const char* kOldLogName = "events.1.jsonl";
    static constexpr const char* kCursorName = "upload.cursor";
    static constexpr uintmax_t kRotateBytes = 8u << 20;

    LocalAnalytics(const std::string& dataPath, const ServiceConfig::Analytics& settings);
    ~LocalAnalytics() override;
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    void LogEvent(const std::string& name, const Params& params) override;
    void Poll() override;

    const std::string& sessionId() const { return session_; }
    const std::string& logPath() const { return logPath_; }
    bool collectionEnabled() const { return enabled_; }
    // The uploader, or nullptr without a collector address.
    const EventUploader* uploader() const { return uploader_.get(); }

private:
    std::string folder_;
    std::string logPath_;
    std::FILE* log_ = nullptr;
    std::string session_;
    uint64_t seq_ = 0;
    bool enabled_ = true;
    bool writeFailed_ = false;
    std::vector<std::function<void()>> due_;  // asynchronous answers, run by Poll
    std::unique_ptr<EventUploader> uploader_;
};

}  // namespace sb

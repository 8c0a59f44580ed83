#pragma once
// LocalAnalytics: the local analytics service. Every event is appended at once to the event log in the data
// folder (analytics/events.jsonl, one JSON object a line: time, session, seq, name, params) and flushed, so a
// crash of the game loses none. With a collector address in the settings an EventUploader, polled by Poll,
// sends the log's undelivered lines to it. A log that grew past kRotateBytes with nothing left to deliver is
// moved aside when the service starts, to events.N.jsonl with N one above the newest one there: older logs
// are never replaced.
//
// The folder is kept under the settings' cap (maxFolderMegabytes; the set-aside file of malformed batches
// is not counted and never deleted): past it, older logs go first, then the oldest events of the log
// itself, down to three quarters of the cap, with one log line. Undelivered events dropped that way are
// counted in dropped.count and reported as the event "ANALYTICS_EVENTS_DROPPED" (parameter "count") once
// the collector takes events again, or at once when there is no collector.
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
    static constexpr const char* kCursorName = "upload.cursor";
    static constexpr const char* kRefusedName = "events.refused.jsonl";
    static constexpr const char* kDroppedName = "dropped.count";
    static constexpr const char* kDroppedEvent = "ANALYTICS_EVENTS_DROPPED";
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

    // Bytes the folder holds as far as the cap counts them.
    uintmax_t folderBytes() const { return folderBytes_; }

private:
    // Brings the folder back under the cap (see above); stops the uploader while the log is rewritten.
    void EnforceCap();
    // Drops the log's first `bytes` (rounded up to a whole line); returns the undelivered events dropped.
    uint64_t DropLogHead(uintmax_t bytes);
    bool OpenLog();
    // Writes one event line; false when the log cannot be written.
    bool Append(const std::string& name, const Params& params);
    // Logs the count of dropped events once delivery works (see above).
    void ReportDropped();
    std::unique_ptr<EventUploader> NewUploader() const;

    std::string folder_;
    std::string cursorPath_;
    ServiceConfig::Analytics settings_;
    uintmax_t capBytes_ = 0;
    uintmax_t folderBytes_ = 0;
    bool droppedPending_ = false;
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

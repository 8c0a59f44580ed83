#pragma once
// EventUploader: sends the event log's undelivered lines to the collector in batches, one engine HttpRequest
// at a time, polled each frame, so the game never waits for the network. The event log is the queue: a
// cursor file beside it holds the byte offset of the first line the collector has not accepted, so a crash
// or a restart picks up where the last run stopped (a batch accepted just before a crash may go out twice;
// each event carries its session and sequence number for the collector to spot that). A failed upload is
// tried again after a back-off that doubles up to the settings' limit, whatever the answer (a server error,
// no network, or a refusal such as 401, 403, 404 or 413 that only the collector's side can mend): nothing
// leaves the queue undelivered, except a batch the collector calls malformed (400), which is appended to
// the set-aside file and never deleted.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/net/HttpRequest.h"
#include "game/services/ServiceConfig.h"

namespace sb {

class EventUploader {
public:
    static constexpr float kFirstBackoffSeconds = 1;
    static constexpr float kIdleSeconds = 5;  // a look at the log without a notification, for late newlines
    static constexpr size_t kMaxReadBytes = 256 * 1024;  // read from the log per batch at most
    static constexpr size_t kReadStepBytes = 16 * 1024;

    // settings.collectorUrl must not be empty. refusedPath: the set-aside file. The first Poll starts.
    EventUploader(std::string logPath, std::string cursorPath, std::string refusedPath,
                  const ServiceConfig::Analytics& settings);
    // An upload in flight is cut short and tried again next run.
    ~EventUploader() = default;
    EventUploader(const EventUploader&) = delete;
    EventUploader& operator=(const EventUploader&) = delete;

    // New lines were appended to the log.
    void Notify() { notified_ = true; }
    // Main thread, every frame: takes the answer of the upload in flight when it has come and starts the
    // next upload when one is due. Returns at once.
    void Poll();

    // Bytes of the log the collector has taken (or set aside as malformed), and batches it accepted.
    uint64_t deliveredOffset() const { return cursor_; }
    int acceptedBatches() const { return accepted_; }

    // The offset a cursor file holds; 0 when it is missing or damaged.
    static uint64_t ReadCursor(const std::string& path);
    // Replaces the cursor file whole; "" or what went wrong.
    static std::string WriteCursor(const std::string& path, uint64_t offset);

private:
    using Clock = std::chrono::steady_clock;
    struct Batch {
        std::string body;   // a JSON array of the events
        std::string lines;  // the same events, one line each, as the log holds them
        int events = 0;
        uint64_t end = 0;  // offset just after the batch's last line
        int damaged = 0;   // lines skipped because they are not JSON objects
    };
    // Starts the upload of the next batch, or waits for new events when there is none.
    void SendNext();
    // Takes the answer to the batch in flight; false when the next try must wait out a back-off.
    bool Finish(const eng::HttpRequest::Response& response);
    Batch ReadBatch(uint64_t from);
    void SaveCursor(uint64_t offset);
    // Appends a malformed batch to the set-aside file; false when it cannot be written.
    bool SetAside(const Batch& batch);

    std::string logPath_;
    std::string cursorPath_;
    std::string refusedPath_;
    ServiceConfig::Analytics settings_;
    uint64_t cursor_ = 0;
    int accepted_ = 0;
    bool notified_ = false;
    bool idle_ = false;         // waiting for new events: a notification ends the wait
    Clock::time_point next_{};  // when the next look at the log is due
    float backoff_ = kFirstBackoffSeconds;
    bool failing_ = false;
    Batch sending_;                              // the batch of the upload in flight
    std::unique_ptr<eng::HttpRequest> request_;  // the upload in flight
};

}  // namespace sb

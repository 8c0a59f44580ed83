#pragma once
// EventUploader: sends the event log's undelivered lines to the collector in batches, from its own worker
// thread, so the game never waits for the network. The event log is the queue: a cursor file beside it
// holds the byte offset of the first line the collector has not accepted, so a crash or a restart picks up
// where the last run stopped (a batch accepted just before a crash may go out twice; each event carries its
// session and sequence number for the collector to spot that). A failed upload is tried again after a
// back-off that doubles up to the settings' limit, whatever the answer (a server error, no network, or a
// refusal such as 401, 403, 404 or 413 that only the collector's side can mend): nothing leaves the queue
// undelivered, except a batch the collector calls malformed (400), which is appended to the set-aside file
// and never deleted.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "game/services/ServiceConfig.h"
#include "game/services/WorkerLog.h"

namespace sb {

class EventUploader {
public:
    static constexpr float kFirstBackoffSeconds = 1;
    static constexpr size_t kMaxReadBytes = 256 * 1024;  // read from the log per batch

    // Starts the worker; settings.collectorUrl must not be empty. refusedPath: the set-aside file.
    EventUploader(std::string logPath, std::string cursorPath, std::string refusedPath,
                  const ServiceConfig::Analytics& settings);
    // Stops the worker; an upload in flight is cut short and tried again next run.
    ~EventUploader();
    EventUploader(const EventUploader&) = delete;
    EventUploader& operator=(const EventUploader&) = delete;

    // New lines were appended to the log.
    void Notify();
    // Main thread: passes the worker's log lines on to the engine's log.
    void FlushLog() { log_.Flush(); }

    // Bytes of the log the collector has taken (or set aside as malformed), and batches it accepted.
    uint64_t deliveredOffset() const { return cursor_.load(); }
    int acceptedBatches() const { return accepted_.load(); }

    // The offset a cursor file holds; 0 when it is missing or damaged.
    static uint64_t ReadCursor(const std::string& path);
    // Replaces the cursor file whole; "" or what went wrong.
    static std::string WriteCursor(const std::string& path, uint64_t offset);

private:
    struct Batch {
        std::string body;   // a JSON array of the events
        std::string lines;  // the same events, one line each, as the log holds them
        int events = 0;
        uint64_t end = 0;  // offset just after the batch's last line
        int damaged = 0;   // lines skipped because they are not JSON objects
    };
    void Run();
    Batch ReadBatch(uint64_t from);
    void SaveCursor(uint64_t offset);
    // Appends a malformed batch to the set-aside file; false when it cannot be written.
    bool SetAside(const Batch& batch);
    // Waits up to `seconds` or until stopped; returns false when stopped.
    bool Sleep(float seconds);

    std::string logPath_;
    std::string cursorPath_;
    std::string refusedPath_;
    ServiceConfig::Analytics settings_;
    WorkerLog log_;
    std::atomic<bool> stop_{false};
    std::atomic<uint64_t> cursor_{0};
    std::atomic<int> accepted_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool notified_ = false;
    std::thread worker_;
};

}  // namespace sb

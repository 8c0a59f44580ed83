#pragma once
// EventUploader: sends the event log's undelivered lines to the collector in batches, from its own worker
// thread, so the game never waits for the network. The event log is the queue: a cursor file beside it
// holds the byte offset of the first line the collector has not accepted, so a crash or a restart picks up
// where the last run stopped (a batch accepted just before a crash may go out twice; each event carries its
// session and sequence number for the collector to spot that). A failed upload is tried again after a
// back-off that doubles up to the settings' limit; a batch the collector refuses outright (a 4xx other
// than 408 and 429) is skipped with a log line and stays only in the local event log.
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

    // Starts the worker; settings.collectorUrl must not be empty.
    EventUploader(std::string logPath, std::string cursorPath, const ServiceConfig::Analytics& settings);
    // Stops the worker; an upload in flight is cut short and tried again next run.
    ~EventUploader();
    EventUploader(const EventUploader&) = delete;
    EventUploader& operator=(const EventUploader&) = delete;

    // New lines were appended to the log.
    void Notify();
    // Main thread: passes the worker's log lines on to the engine's log.
    void FlushLog() { log_.Flush(); }

    // Bytes of the log the collector has taken (or refused for good), and batches it accepted.
    uint64_t deliveredOffset() const { return cursor_.load(); }
    int acceptedBatches() const { return accepted_.load(); }

    // The offset a cursor file holds; 0 when it is missing or damaged.
    static uint64_t ReadCursor(const std::string& path);

private:
    struct Batch {
        std::string body;  // a JSON array of the events
        int events = 0;
        uint64_t end = 0;  // offset just after the batch's last line
        int damaged = 0;   // lines skipped because they are not JSON objects
    };
    void Run();
    Batch ReadBatch(uint64_t from);
    void SaveCursor(uint64_t offset);
    // Waits up to `seconds` or until stopped; returns false when stopped.
    bool Sleep(float seconds);

    std::string logPath_;
    std::string cursorPath_;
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

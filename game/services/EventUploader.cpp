#include "game/services/EventUploader.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/app/Log.h"

namespace sb {

EventUploader::EventUploader(std::string logPath, std::string cursorPath, std::string refusedPath,
                             const ServiceConfig::Analytics& settings)
    : logPath_(std::move(logPath)),
      cursorPath_(std::move(cursorPath)),
      refusedPath_(std::move(refusedPath)),
      settings_(settings),
      cursor_(ReadCursor(cursorPath_)) {}

uint64_t EventUploader::ReadCursor(const std::string& path) {
    std::ifstream in(path);
    unsigned long long offset = 0;
    if (!(in >> offset)) return 0;
    return offset;
}

std::string EventUploader::WriteCursor(const std::string& path, uint64_t offset) {
    // A new file renamed over the old one, so a crash leaves either cursor whole.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << offset << "\n";
        if (!out) return "cannot write " + temp;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return ec ? "cannot replace " + path + ": " + ec.message() : "";
}

void EventUploader::SaveCursor(uint64_t offset) {
    cursor_ = offset;
    if (std::string error = WriteCursor(cursorPath_, offset); !error.empty())
        eng::Log::Warning("analytics: " + error + "; delivered events may go out again");
}

bool EventUploader::SetAside(const Batch& batch) {
    std::ofstream out(refusedPath_, std::ios::binary | std::ios::app);
    out << batch.lines;
    out.flush();
    if (out) return true;
    eng::Log::Warning("analytics: cannot write " + refusedPath_ + "; the refused batch stays queued");
    return false;
}

EventUploader::Batch EventUploader::ReadBatch(uint64_t from) {
    Batch b;
    b.end = from;
    std::ifstream in(logPath_, std::ios::binary);
    if (!in) return b;
    in.seekg(static_cast<std::streamoff>(from));
    // The log is read on only as far as the batch needs (the main thread reads it, and a batch is mostly a
    // few kilobytes), never past kMaxReadBytes.
    std::string chunk;
    bool atEnd = false;
    auto readMore = [&] {
        if (atEnd || chunk.size() >= kMaxReadBytes) return false;
        const size_t had = chunk.size();
        const size_t want = std::min(kReadStepBytes, kMaxReadBytes - had);
        chunk.resize(had + want);
        in.read(chunk.data() + had, static_cast<std::streamsize>(want));
        chunk.resize(had + static_cast<size_t>(in.gcount()));
        atEnd = chunk.size() < had + want;
        return chunk.size() > had;
    };
    readMore();

    b.body = "[";
    b.lines.clear();
    size_t pos = 0;
    while (b.events < settings_.batchSize) {
        size_t newline = chunk.find('\n', pos);
        while (newline == std::string::npos && readMore()) newline = chunk.find('\n', pos);
        // A line still being written (no newline yet) waits for the next round.
        if (newline == std::string::npos) break;
        const std::string line = chunk.substr(pos, newline - pos);
        pos = newline + 1;
        b.end = from + pos;
        if (line.empty()) continue;
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_discarded() || !event.is_object()) {
            ++b.damaged;
            continue;
        }
        if (b.events > 0) b.body += ",";
        b.body += line;
        b.lines += line + "\n";
        ++b.events;
    }
    b.body += "]";
    // A full read without a single line end holds one absurdly long line: nothing can send it.
    if (pos == 0 && chunk.size() == kMaxReadBytes) {
        b.end = from + chunk.size();
        ++b.damaged;
    }
    return b;
}

void EventUploader::Poll() {
    if (request_) {
        if (!request_->done()) return;
        const std::unique_ptr<eng::HttpRequest> request = std::move(request_);
        if (!Finish(request->response())) return;
    } else if (Clock::now() < next_ && !(idle_ && notified_)) {
        return;
    }
    // The wait for new events has ended: later notifications are news again.
    if (idle_) notified_ = false;
    idle_ = false;
    SendNext();
}

void EventUploader::SendNext() {
    uint64_t from = cursor_;
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(logPath_, ec);
    if (!ec && from > size) {
        // The log was replaced behind our back: start it from the top.
        from = 0;
        SaveCursor(0);
    }
    Batch batch = ReadBatch(from);
    if (batch.damaged > 0)
        eng::Log::Warning("analytics: skipped " + std::to_string(batch.damaged) +
                          " damaged line(s) of the event log");
    if (batch.events == 0) {
        if (batch.end != from) SaveCursor(batch.end);
        // Waits for new events; the time limit also picks up lines whose newline came late.
        idle_ = true;
        next_ = Clock::now() +
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(kIdleSeconds));
        return;
    }
    eng::HttpRequest::Options request;
    request.method = "POST";
    request.url = settings_.collectorUrl;
    request.body = std::move(batch.body);
    request.headers = {"Content-Type: application/json"};
    request.timeoutSeconds = settings_.timeoutSeconds;
    sending_ = std::move(batch);
    request_ = std::make_unique<eng::HttpRequest>(std::move(request));
}

bool EventUploader::Finish(const eng::HttpRequest::Response& response) {
    const Batch& batch = sending_;
    const std::string count = std::to_string(batch.events) + " event(s)";
    if (response.ok()) {
        SaveCursor(batch.end);
        ++accepted_;
        if (failing_) eng::Log::Info("analytics: the collector takes events again");
        failing_ = false;
        backoff_ = kFirstBackoffSeconds;
        return true;
    }
    const long status = response.status;
    // Only a batch the collector calls malformed may leave the queue, and only into the set-aside file:
    // any other refusal (a wrong address, a token, a size limit) is the collector's to fix, so the batch
    // waits and is tried again.
    if (response.transportOk && status == 400 && SetAside(batch)) {
        eng::Log::Warning("analytics: the collector refused " + count +
                          " as malformed (HTTP 400); set aside in " + refusedPath_);
        SaveCursor(batch.end);
        return true;
    }
    float wait = backoff_;
    if (response.retryAfterSeconds > 0) wait = std::max(wait, static_cast<float>(response.retryAfterSeconds));
    wait = std::min(wait, settings_.maxBackoffSeconds);
    const std::string why = response.transportOk ? "HTTP " + std::to_string(status) : response.error;
    char next[32];
    std::snprintf(next, sizeof next, "%.0f", wait);
    eng::Log::Warning("analytics: upload of " + count + " failed (" + why + "); next try in " + next + " s");
    failing_ = true;
    backoff_ = std::min(backoff_ * 2, settings_.maxBackoffSeconds);
    next_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(wait));
    return false;
}

}  // namespace sb

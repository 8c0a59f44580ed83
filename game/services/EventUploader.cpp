#include "game/services/EventUploader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "game/services/HttpClient.h"

namespace sb {

EventUploader::EventUploader(std::string logPath, std::string cursorPath, std::string refusedPath,
                             const ServiceConfig::Analytics& settings)
    : logPath_(std::move(logPath)),
      cursorPath_(std::move(cursorPath)),
      refusedPath_(std::move(refusedPath)),
      settings_(settings) {
    cursor_ = ReadCursor(cursorPath_);
    try {
        worker_ = std::thread([this] { Run(); });
    } catch (const std::system_error& e) {
        // Without a worker nothing is sent; the events stay in the local log for a later run.
        log_.Warning(std::string("analytics: cannot start the upload worker (") + e.what() +
                     "); events stay in the local event log");
    }
}

EventUploader::~EventUploader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void EventUploader::Notify() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        notified_ = true;
    }
    wake_.notify_all();
}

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
        log_.Warning("analytics: " + error + "; delivered events may go out again");
}

bool EventUploader::SetAside(const Batch& batch) {
    std::ofstream out(refusedPath_, std::ios::binary | std::ios::app);
    out << batch.lines;
    out.flush();
    if (out) return true;
    log_.Warning("analytics: cannot write " + refusedPath_ + "; the refused batch stays queued");
    return false;
}

EventUploader::Batch EventUploader::ReadBatch(uint64_t from) {
    Batch b;
    b.end = from;
    std::ifstream in(logPath_, std::ios::binary);
    if (!in) return b;
    in.seekg(static_cast<std::streamoff>(from));
    std::string chunk(kMaxReadBytes, '\0');
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    chunk.resize(static_cast<size_t>(in.gcount()));

    b.body = "[";
    b.lines.clear();
    size_t pos = 0;
    while (b.events < settings_.batchSize) {
        const size_t newline = chunk.find('\n', pos);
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

bool EventUploader::Sleep(float seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait_for(lock, std::chrono::duration<float>(seconds), [this] { return stop_.load(); });
    return !stop_;
}

void EventUploader::Run() {
    float backoff = kFirstBackoffSeconds;
    bool failing = false;
    while (!stop_) {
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
            log_.Warning("analytics: skipped " + std::to_string(batch.damaged) +
                         " damaged line(s) of the event log");
        if (batch.events == 0) {
            if (batch.end != from) SaveCursor(batch.end);
            std::unique_lock<std::mutex> lock(mutex_);
            // Wakes for new events; the timeout also picks up lines whose newline came late.
            wake_.wait_for(lock, std::chrono::seconds(5), [this] { return stop_.load() || notified_; });
            notified_ = false;
            continue;
        }

        HttpClient::Request request;
        request.method = "POST";
        request.url = settings_.collectorUrl;
        request.body = batch.body;
        request.headers = {"Content-Type: application/json"};
        request.timeoutSeconds = settings_.timeoutSeconds;
        const HttpClient::Response response = HttpClient::Send(request, &stop_);
        if (stop_) break;

        const std::string count = std::to_string(batch.events) + " event(s)";
        if (response.ok()) {
            SaveCursor(batch.end);
            ++accepted_;
            if (failing) log_.Info("analytics: the collector takes events again");
            failing = false;
            backoff = kFirstBackoffSeconds;
            continue;
        }
        const long status = response.status;
        // Only a batch the collector calls malformed may leave the queue, and only into the set-aside file:
        // any other refusal (a wrong address, a token, a size limit) is the collector's to fix, so the batch
        // waits and is tried again.
        if (response.transportOk && status == 400 && SetAside(batch)) {
            log_.Warning("analytics: the collector refused " + count +
                         " as malformed (HTTP 400); set aside in " + refusedPath_);
            SaveCursor(batch.end);
            continue;
        }
        float wait = backoff;
        if (response.retryAfterSeconds > 0)
            wait = std::max(wait, static_cast<float>(response.retryAfterSeconds));
        wait = std::min(wait, settings_.maxBackoffSeconds);
        const std::string why = response.transportOk ? "HTTP " + std::to_string(status) : response.error;
        char next[32];
        std::snprintf(next, sizeof next, "%.0f", wait);
        log_.Warning("analytics: upload of " + count + " failed (" + why + "); next try in " + next + " s");
        failing = true;
        backoff = std::min(backoff * 2, settings_.maxBackoffSeconds);
        if (!Sleep(wait)) break;
    }
}

}  // namespace sb

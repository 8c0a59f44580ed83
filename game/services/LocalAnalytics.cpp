#include "game/services/LocalAnalytics.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/app/Log.h"

namespace sb {
namespace {

std::string NewSessionId() {
    std::random_device device;
    std::mt19937_64 rng((static_cast<uint64_t>(device()) << 32) ^ device());
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(rng()));
    return text;
}

// UTC with milliseconds: 2024-05-01T12:30:05.123Z.
std::string NowText() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms));
    return text;
}

}  // namespace

LocalAnalytics::LocalAnalytics(const std::string& dataPath, const ServiceConfig::Analytics& settings)
    : folder_(dataPath + "/" + kFolder), logPath_(folder_ + "/" + kLogName), session_(NewSessionId()) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const std::string cursorPath = folder_ + "/" + kCursorName;
    const bool uploading = !settings.collectorUrl.empty();

    const uintmax_t size = fs::exists(logPath_, ec) ? fs::file_size(logPath_, ec) : 0;
    if (!ec && size > kRotateBytes && (!uploading || EventUploader::ReadCursor(cursorPath) >= size)) {
        fs::rename(logPath_, folder_ + "/" + kOldLogName, ec);
        if (!ec) fs::remove(cursorPath, ec);
    }

    log_ = std::fopen(logPath_.c_str(), "ab+");
    if (!log_) {
        eng::Log::Error("analytics: cannot open the event log " + logPath_ + "; events are not recorded");
        return;
    }
    // A run that died in the middle of a line left it unfinished: start the next line on its own.
    if (std::fseek(log_, -1, SEEK_END) == 0 && std::fgetc(log_) != '\n') {
        std::fseek(log_, 0, SEEK_END);
        std::fputc('\n', log_);
        std::fflush(log_);
    }
    if (uploading) uploader_ = std::make_unique<EventUploader>(logPath_, cursorPath, settings);
}

LocalAnalytics::~LocalAnalytics() {
    uploader_.reset();
    if (log_) std::fclose(log_);
}

void LocalAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    const DependencyStatus status =
        log_ ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
    due_.push_back([done = std::move(done), status] {
        if (done) done(status);
    });
}

void LocalAnalytics::LogEvent(const std::string& name, const Params& params) {
    if (!enabled_ || !log_) return;
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) {
        if (const auto* text = std::get_if<std::string>(&value))
            p[key] = *text;
        else
            p[key] = std::get<double>(value);
    }
    nlohmann::ordered_json event = {
        {"time", NowText()}, {"session", session_}, {"seq", ++seq_}, {"name", name}, {"params", p}};
    const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // One write of the whole line, flushed at once: what the game logged is on disk before it goes on.
    std::fseek(log_, 0, SEEK_END);
    const bool written =
        std::fwrite(line.data(), 1, line.size(), log_) == line.size() && std::fflush(log_) == 0;
    if (!written) {
        if (!writeFailed_) eng::Log::Error("analytics: cannot write the event log " + logPath_);
        writeFailed_ = true;
        return;
    }
    writeFailed_ = false;
    if (uploader_) uploader_->Notify();
}

void LocalAnalytics::Poll() {
    std::vector<std::function<void()>> due;
    due.swap(due_);
    for (auto& f : due) f();
    if (uploader_) uploader_->FlushLog();
}

}  // namespace sb

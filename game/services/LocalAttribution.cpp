/*
 * Keeps a small JSON install record across runs and reports attribution and session results
 * through callbacks. Start checks the app token, reads or creates the record, raises its session
 * count, stores it and queues the results; Poll delivers them later in the order queued. Log lines
 * pass through Write, which uses the delegate and level of the stored config, so Start stores the
 * config before it logs anything about the token. TrackAdRevenue only counts and logs, and only
 * after an accepted Start.
 */
#include "game/services/LocalAttribution.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

namespace sb {
namespace {

// Four 32-bit draws of 8 hex digits each make an id of 32 characters; the buffer's ninth byte
// holds the terminator.
std::string NewDeviceId() {
    std::random_device device;
    std::string id;
    char part[9];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
        id += part;
    }
    return id;
}

std::string NowText() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Suppress has no text of its own and shares "Error", as would a value outside the enum.
const char* LevelName(AttributionService::LogLevel level) {
    switch (level) {
        case AttributionService::LogLevel::Verbose:
            return "Verbose";
        case AttributionService::LogLevel::Debug:
            return "Debug";
        case AttributionService::LogLevel::Info:
            return "Info";
        case AttributionService::LogLevel::Warn:
            return "Warn";
        case AttributionService::LogLevel::Error:
        case AttributionService::LogLevel::Suppress:
            break;
    }
    return "Error";
}

}  // namespace

LocalAttribution::LocalAttribution(std::string dataPath) : dataPath_(std::move(dataPath)) {}

void LocalAttribution::Write(LogLevel level, const std::string& line) const {
    // The comparison relies on the levels being declared in rising severity.
    if (!config_.logDelegate || config_.logLevel == LogLevel::Suppress || level < config_.logLevel) return;
    config_.logDelegate(std::string("[Attribution]: ") + LevelName(level) + ": " + line);
}

void LocalAttribution::Start(Config config) {
    // A second start keeps the first config and its callbacks. A start refused for its token
    // leaves started_ false, so another attempt is possible.
    if (started_) {
        Write(LogLevel::Warn, "already started");
        return;
    }
    config_ = std::move(config);
    const std::string& token = config_.appToken;
    // Exactly 12 characters from a-z and 0-9: one capital letter or a thirteenth character refuses
    // the token.
    bool tokenOk = token.size() == 12;
    for (char c : token) tokenOk = tokenOk && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
    if (!tokenOk) {
        Write(LogLevel::Error, "the app token must be 12 lowercase letters and digits; not started");
        return;
    }
    started_ = true;
    Write(LogLevel::Info, std::string("started in the ") +
                              (config_.environment == Environment::Production ? "production" : "sandbox") +
                              " environment");

    namespace fs = std::filesystem;
    const std::string folder = dataPath_ + "/" + kFolder;
    const std::string path = folder + "/" + kRecordName;
    nlohmann::json record = nlohmann::json::object();
    bool firstStart = true;
    {
        std::ifstream in(path);
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            // With exceptions off, unreadable text parses to a discarded value, which is not an
            // object and so takes the damaged branch below.
            nlohmann::json read = nlohmann::json::parse(text.str(), nullptr, false);
            if (read.is_object() && read.contains("adid") && read["adid"].is_string()) {
                record = read;
                firstStart = false;
            } else {
                Write(LogLevel::Warn, "the install record " + path + " is damaged; starting a new one");
            }
        }
    }
    if (firstStart) {
        record = {{"adid", NewDeviceId()}, {"installedAt", NowText()}, {"sessions", 0}};
    }
    // A missing or non-integer count is taken as 0, so a new record stores 1, and a stored 4
    // becomes 5.
    const int sessions =
        (record.contains("sessions") && record["sessions"].is_number_integer() ? record["sessions"].get<int>()
                                                                               : 0) +
        1;
    record["sessions"] = sessions;
    const std::string adid = record["adid"].get<std::string>();

    std::error_code ec;
    fs::create_directories(folder, ec);
    bool stored = false;
    {
        // Written beside the record and then renamed over it, so an interrupted write leaves the
        // old record whole.
        const std::string temp = path + ".tmp";
        std::ofstream out(temp, std::ios::trunc);
        out << record.dump(2) << "\n";
        // Closing flushes the buffer, so a write error shows in the stream before the rename is
        // decided.
        out.close();
        if (out) {
            fs::rename(temp, path, ec);
            stored = !ec;
        }
    }
    const std::string timestamp = NowText();
    // Returns before any attribution is queued. After a failed first start the new id is not on
    // disk, so the next run counts as a first start again.
    if (!stored) {
        Write(LogLevel::Error, "cannot write the install record " + path);
        SessionFailure failure;
        failure.message = "the install record could not be stored";
        failure.timestamp = timestamp;
        failure.adid = adid;
        failure.willRetry = false;
        // The data is copied into the closure, but the callback is looked up in config_ when Poll
        // runs it.
        due_.push_back([this, failure] {
            if (config_.sessionTrackingFailed) config_.sessionTrackingFailed(failure);
        });
        return;
    }
    Write(LogLevel::Verbose, "install record " + path + ", session " + std::to_string(sessions));
    // Queued ahead of the session result, so on a first start the attribution callback runs first.
    if (firstStart) {
        Attribution a;
        a.trackerName = "Organic";
        a.trackerToken = "organic";
        a.network = "Organic";
        a.adid = adid;
        due_.push_back([this, a] {
            if (config_.attributionChanged) config_.attributionChanged(a);
        });
    }
    SessionSuccess session;
    session.message = "Session tracked";
    session.timestamp = timestamp;
    session.adid = adid;
    session.jsonResponse = nlohmann::json{{"adid", adid}, {"session_count", sessions}}.dump();
    due_.push_back([this, session] {
        if (config_.sessionTracked) config_.sessionTracked(session);
    });
}

void LocalAttribution::TrackAdRevenue(const AdRevenue& r) {
    if (!started_) return;
    ++revenueRecords_;
    // Amounts are summed as they come, whatever their currency.
    revenueTotal_ += r.revenue;
    char amount[32];
    // Six decimals keep the small sums of single impressions visible: 0.0125 prints as 0.012500.
    std::snprintf(amount, sizeof amount, "%.6f", r.revenue);
    Write(LogLevel::Info, "ad revenue " + std::string(amount) + " " + r.currency + " from " + r.source +
                              " (network " + r.network + ", unit " + r.unit + ", placement " + r.placement +
                              ")");
}

void LocalAttribution::Poll() {
    std::vector<std::function<void()>> due;
    // Taking the list first lets a callback queue more work, which waits for the next Poll.
    due.swap(due_);
    for (auto& f : due) f();
}

}  // namespace sb

/*
 * Appends events as JSON lines to a log on disk, keeps that log's folder under a size cap and,
 * when a collector address is set, lets an uploader read the log. Events enter through LogEvent
 * and Append, which also keeps a running folder size and calls EnforceCap once it passes the cap.
 * The upload cursor is a byte offset into the log, so code that moves or shortens the log must
 * correct the cursor too. Counts of dropped events gather in a file of their own, which
 * ReportDropped, called from Poll, turns into an ordinary event.
 */
#include "game/services/LocalAnalytics.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <utility>
#include <vector>

#include "engine/app/Log.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

std::string NewSessionId() {
    std::random_device device;
    // Two 32-bit draws fill the high and low halves of the seed. The id is 16 hex digits, so the
    // buffer needs 17 bytes with the terminator.
    std::mt19937_64 rng((static_cast<uint64_t>(device()) << 32) ^ device());
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(rng()));
    return text;
}

// UTC with milliseconds: 2024-05-01T12:30:05.123Z.
std::string NowText() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Milliseconds since the epoch modulo 1000 give the fraction of the second: 1714566605123
    // leaves 123.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 4 print as 2024 and 05.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms));
    return text;
}

// Older logs moved aside (events.N.jsonl), oldest first.
std::vector<std::pair<int, fs::path>> OlderLogs(const std::string& folder) {
    std::vector<std::pair<int, fs::path>> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("events.", 0) != 0 || !name.ends_with(".jsonl")) continue;
        // Takes off the 7 characters of "events." and the 6 of ".jsonl": "events.12.jsonl" gives
        // "12". For the current log, "events.jsonl", the length wraps below zero and substr
        // returns the rest, "jsonl", which the digit check then rejects.
        const std::string number = name.substr(7, name.size() - 7 - 6);
        // Nine digits at most keep std::stoi within an int; a longer number would make it throw.
        if (number.empty() || number.size() > 9 ||
            number.find_first_not_of("0123456789") != std::string::npos)
            continue;
        out.emplace_back(std::stoi(number), entry.path());
    }
    // Sorts by number, not by name, so 10 comes after 9.
    std::sort(out.begin(), out.end());
    return out;
}

// What the cap counts: every file of the folder but the set-aside batches.
uintmax_t FolderBytes(const std::string& folder) {
    uintmax_t total = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().filename() == LocalAnalytics::kRefusedName || !entry.is_regular_file(ec)) continue;
        total += entry.file_size(ec);
    }
    return total;
}

// Line ends in the bytes [from, to) of a file.
uint64_t CountLines(const std::string& path, uintmax_t from, uintmax_t to) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    // Reads in 64 KB pieces, so a large log is never held in memory whole. An empty or reversed
    // range counts 0, and a file shorter than the range ends the loop early.
    std::string chunk(64 * 1024, '\0');
    uint64_t lines = 0;
    for (uintmax_t left = to > from ? to - from : 0; left > 0 && in;) {
        in.read(chunk.data(), static_cast<std::streamsize>(std::min<uintmax_t>(left, chunk.size())));
        const auto got = static_cast<size_t>(in.gcount());
        if (got == 0) break;
        lines +=
            static_cast<uint64_t>(std::count(chunk.begin(), chunk.begin() + static_cast<long>(got), '\n'));
        left -= got;
    }
    return lines;
}

// Gives 0 for a file that is missing or does not start with a number that fits.
uint64_t ReadCount(const std::string& path) {
    std::ifstream in(path);
    unsigned long long n = 0;
    return in >> n ? n : 0;
}

void WriteCount(const std::string& path, uint64_t n) {
    // The cursor's format and its whole-file replacement serve the count as well.
    if (std::string error = EventUploader::WriteCursor(path, n); !error.empty())
        eng::Log::Error("analytics: " + error + "; the number of dropped events is not kept");
}

}  // namespace

// The paths are built from folder_, which therefore has to stay declared before them in the class.
// A cap setting below 1 counts as 1 MB; the shift by 20 turns megabytes into bytes.
LocalAnalytics::LocalAnalytics(const std::string& dataPath, const ServiceConfig::Analytics& settings)
    : folder_(dataPath + "/" + kFolder),
      cursorPath_(folder_ + "/" + kCursorName),
      settings_(settings),
      capBytes_(static_cast<uintmax_t>(std::max(1, settings.maxFolderMegabytes)) << 20),
      logPath_(folder_ + "/" + kLogName),
      session_(NewSessionId()) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const bool uploading = !settings.collectorUrl.empty();

    const uintmax_t size = fs::exists(logPath_, ec) ? fs::file_size(logPath_, ec) : 0;
    // With a collector, the log may move aside only when the cursor has reached its end; otherwise
    // undelivered lines would leave the file the uploader reads.
    if (!ec && size > kRotateBytes && (!uploading || EventUploader::ReadCursor(cursorPath_) >= size)) {
        const auto older = OlderLogs(folder_);
        const int next = older.empty() ? 1 : older.back().first + 1;
        fs::rename(logPath_, folder_ + "/events." + std::to_string(next) + ".jsonl", ec);
        // The cursor measured the file just moved away; kept, it would point past the start of the
        // new log and its first events would be skipped.
        if (!ec) fs::remove(cursorPath_, ec);
    }
    // A count left by an earlier run is still to be reported.
    droppedPending_ = ReadCount(folder_ + "/" + kDroppedName) > 0;
    if (!OpenLog()) return;
    folderBytes_ = FolderBytes(folder_);
    // No uploader exists yet, so EnforceCap does not start one; the next line does that on the
    // trimmed log.
    if (folderBytes_ > capBytes_) EnforceCap();
    if (uploading) uploader_ = NewUploader();
}

LocalAnalytics::~LocalAnalytics() {
    uploader_.reset();
    if (log_) std::fclose(log_);
}

std::unique_ptr<EventUploader> LocalAnalytics::NewUploader() const {
    return std::make_unique<EventUploader>(logPath_, cursorPath_, folder_ + "/" + kRefusedName, settings_);
}

bool LocalAnalytics::OpenLog() {
    // Mode "ab+" puts writes at the end of the file but also allows reading, which the check of
    // the last byte needs. On an empty log the seek to one byte before the end fails, and no line
    // end is added.
    log_ = std::fopen(logPath_.c_str(), "ab+");
    if (!log_) {
        eng::Log::Error("analytics: cannot open the event log " + logPath_ + "; events are not recorded");
        return false;
    }
    // A run that died in the middle of a line left it unfinished: start the next line on its own.
    if (std::fseek(log_, -1, SEEK_END) == 0 && std::fgetc(log_) != '\n') {
        // C requires a repositioning call between a read and a write on the same stream.
        std::fseek(log_, 0, SEEK_END);
        std::fputc('\n', log_);
        std::fflush(log_);
    }
    return true;
}

void LocalAnalytics::EnforceCap() {
    // The uploader reads the log and writes the cursor: it stops (an upload in flight is dropped) while
    // both change.
    const bool uploading = uploader_ != nullptr;
    uploader_.reset();
    const bool collector = !settings_.collectorUrl.empty();
    // Stopping at three quarters, 3 MB for a cap of 4 MB, leaves room for many events before the
    // log has to be rewritten again.
    const uintmax_t target = capBytes_ / 4 * 3;
    // Recounted from disk, because the running total grows only by event lines and misses what
    // else changed in the folder.
    folderBytes_ = FolderBytes(folder_);
    uint64_t dropped = 0;
    int removed = 0;
    std::error_code ec;
    for (const auto& [n, path] : OlderLogs(folder_)) {
        if (folderBytes_ <= target) break;
        const uintmax_t size = fs::file_size(path, ec);
        // With a collector an older log was delivered before it was moved aside; without one it is the
        // only record of its events.
        const uint64_t events = collector ? 0 : CountLines(path.string(), 0, size);
        // A log that cannot be measured or removed stays in the total, so the next ones have to
        // make up for it.
        if (ec || !fs::remove(path, ec)) continue;
        folderBytes_ -= std::min(folderBytes_, size);
        dropped += events;
        ++removed;
    }
    if (folderBytes_ > target) dropped += DropLogHead(folderBytes_ - target);
    if (dropped > 0) {
        const std::string countPath = folder_ + "/" + kDroppedName;
        // Added to the stored count, so drops from several passes or runs sum up until they are
        // reported.
        WriteCount(countPath, ReadCount(countPath) + dropped);
        droppedPending_ = true;
    }
    std::string what;
    if (removed > 0) what = "removed " + std::to_string(removed) + " older log(s)";
    if (dropped > 0)
        what += (what.empty() ? "" : ", ") + std::string("dropped ") + std::to_string(dropped) +
                " undelivered event(s), the oldest first";
    eng::Log::Warning("analytics: " + folder_ + " reached its cap of " + std::to_string(capBytes_ >> 20) +
                      " MB; " + (what.empty() ? std::string("nothing could be removed") : what));
    if (uploading) uploader_ = NewUploader();
}

// Copies what follows the cut to a temporary file, renames that over the log, then moves the
// cursor back by the bytes removed.
uint64_t LocalAnalytics::DropLogHead(uintmax_t bytes) {
    std::fflush(log_);
    std::error_code ec;
    const uintmax_t size = fs::file_size(logPath_, ec);
    if (ec || size == 0) return 0;
    // Cut after the line that holds byte `bytes`, so only whole lines go.
    uintmax_t cut = std::min(bytes, size);
    {
        std::ifstream in(logPath_, std::ios::binary);
        // Starts one byte early so that a cut already on a line boundary stays there. With lines
        // of 10 bytes, 20 reads only the line end at byte 19 and stays 20, while 15 reads on from
        // byte 14 and becomes 20.
        in.seekg(static_cast<std::streamoff>(cut > 0 ? cut - 1 : 0));
        std::string rest;
        std::getline(in, rest);
        cut = in ? static_cast<uintmax_t>(in.tellg()) : size;
    }
    const bool collector = !settings_.collectorUrl.empty();
    const uintmax_t cursor = std::min<uintmax_t>(EventUploader::ReadCursor(cursorPath_), cut);
    // With a collector, lines before the cursor were delivered and are not counted: cursor 300 and
    // cut 1000 count the line ends from 300 to 1000, and a cursor beyond the cut counts none.
    const uint64_t dropped = CountLines(logPath_, collector ? cursor : 0, cut);

    const std::string temp = logPath_ + ".tmp";
    {
        std::ifstream in(logPath_, std::ios::binary);
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        in.seekg(static_cast<std::streamoff>(cut));
        out << in.rdbuf();
        out.flush();
        // Streaming an empty remainder sets the fail bit, so a failed stream is an error only when
        // something was left to copy.
        if (!out && cut < size) {
            eng::Log::Error("analytics: cannot write " + temp + "; the event log keeps its oldest events");
            fs::remove(temp, ec);
            return 0;
        }
    }
    // The open handle would go on writing to the replaced file, so the log is closed before the
    // rename and opened again after it.
    std::fclose(log_);
    log_ = nullptr;
    fs::rename(temp, logPath_, ec);
    if (ec) fs::remove(temp, ec);
    OpenLog();
    if (ec) return 0;
    const uint64_t oldCursor = EventUploader::ReadCursor(cursorPath_);
    // Offsets shift by the bytes cut: with a cut of 1000, a cursor of 1500 becomes 500, and one of
    // 300 becomes 0.
    if (fs::exists(cursorPath_, ec) || collector)
        EventUploader::WriteCursor(cursorPath_, oldCursor > cut ? oldCursor - cut : 0);
    folderBytes_ -= std::min(folderBytes_, cut);
    return dropped;
}

// Called on each Poll; the flag spares reading the count file when nothing is pending. The file is
// removed only after the event is written, so a failed write is tried again on a later Poll.
void LocalAnalytics::ReportDropped() {
    if (!droppedPending_ || !enabled_ || !log_) return;
    // Reported once delivery works again, so the report does not wait in the same queue it is about.
    if (uploader_ && uploader_->acceptedBatches() == 0) return;
    const std::string countPath = folder_ + "/" + kDroppedName;
    const uint64_t count = ReadCount(countPath);
    droppedPending_ = false;
    if (count == 0) return;
    if (!Append(kDroppedEvent, {{"count", static_cast<double>(count)}})) {
        droppedPending_ = true;
        return;
    }
    std::error_code ec;
    fs::remove(countPath, ec);
}

void LocalAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // The status is taken now, but the callback waits for Poll and never runs inside this call.
    const DependencyStatus status =
        log_ ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
    due_.push_back([done = std::move(done), status] {
        if (done) done(status);
    });
}

void LocalAnalytics::LogEvent(const std::string& name, const Params& params) {
    if (!enabled_ || !log_) return;
    Append(name, params);
}

bool LocalAnalytics::Append(const std::string& name, const Params& params) {
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) {
        if (const auto* text = std::get_if<std::string>(&value))
            p[key] = *text;
        else
            p[key] = std::get<double>(value);
    }
    nlohmann::ordered_json event = {
        {"time", NowText()}, {"session", session_}, {"seq", ++seq_}, {"name", name}, {"params", p}};
    // Invalid UTF-8 in a name or parameter is replaced; the default handler would throw.
    const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // One write of the whole line, flushed at once: what the game logged is on disk before it goes on.
    std::fseek(log_, 0, SEEK_END);
    const bool written =
        std::fwrite(line.data(), 1, line.size(), log_) == line.size() && std::fflush(log_) == 0;
    if (!written) {
        // Logged once per run of failures; the next successful write arms the message again.
        if (!writeFailed_) eng::Log::Error("analytics: cannot write the event log " + logPath_);
        writeFailed_ = true;
        return false;
    }
    writeFailed_ = false;
    folderBytes_ += line.size();
    // Comes before Notify because EnforceCap may replace the uploader, and the new one is to be
    // told.
    if (folderBytes_ > capBytes_) EnforceCap();
    if (uploader_) uploader_->Notify();
    return true;
}

void LocalAnalytics::Poll() {
    std::vector<std::function<void()>> due;
    // Swapped out first, so a callback may queue another answer without disturbing the loop; it
    // runs on the next Poll.
    due.swap(due_);
    for (auto& f : due) f();
    if (uploader_) uploader_->Poll();
    ReportDropped();
}

}  // namespace sb

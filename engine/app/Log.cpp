/*
 * Routes log lines from the level helpers through Write to stderr, when echo is on, and then to
 * the sinks. One function-local state holds the echo switch and the sink table. LogCapture
 * registers itself as a sink for its own lifetime.
 */
#include "engine/app/Log.h"

#include <cstdio>
#include <map>

namespace eng {
namespace {
struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool echo = true;
};
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

void Log::Info(const std::string& line) { Write(LogLevel::Info, line); }
void Log::Warning(const std::string& line) { Write(LogLevel::Warning, line); }
void Log::Error(const std::string& line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, const std::string& line) {
    auto& s = State();
    if (s.echo) {
        const char* prefix = level == LogLevel::Error     ? "error: "
                             : level == LogLevel::Warning ? "warning: "
                                                          : "";
        std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
    }
    // Copy so a sink may remove itself while being called.
    auto sinks = s.sinks;
    // A sink added during this loop first hears the next line; one removed by an earlier sink
    // still gets this one.
    for (auto& [id, sink] : sinks) sink(level, line);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    int id = s.nextId++;
    // Ids only grow, so the map's key order is the order of adding: after adding 1 and 2 and
    // removing 1, the next sink gets 3.
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }
void Log::SetEcho(bool echo) { State().echo = echo; }

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](LogLevel, const std::string& line) { lines_.push_back(line); });
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(const std::string& text) const {
    for (auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace eng

#pragma once
// WorkerLog: log lines written by a service's worker thread, held until the main thread passes them on to
// the engine's log (which belongs to the main thread). Safe to write from any thread.
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Log.h"

namespace sb {

class WorkerLog {
public:
    void Info(std::string line) { Push(eng::LogLevel::Info, std::move(line)); }
    void Warning(std::string line) { Push(eng::LogLevel::Warning, std::move(line)); }
    void Error(std::string line) { Push(eng::LogLevel::Error, std::move(line)); }

    // Main thread: writes the held lines to the engine's log, oldest first.
    void Flush();

private:
    void Push(eng::LogLevel level, std::string line);

    std::mutex mutex_;
    std::vector<std::pair<eng::LogLevel, std::string>> lines_;
};

}  // namespace sb

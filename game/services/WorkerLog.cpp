/*
 * Collects lines under a mutex and writes them out later from a private copy.
 */
#include "game/services/WorkerLog.h"

namespace sb {

void WorkerLog::Push(eng::LogLevel level, std::string line) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.emplace_back(level, std::move(line));
}

void WorkerLog::Flush() {
    std::vector<std::pair<eng::LogLevel, std::string>> lines;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The swap keeps the lock short: workers can push again while the lines are being written.
        lines.swap(lines_);
    }
    for (auto& [level, line] : lines) eng::Log::Write(level, line);
}

}  // namespace sb

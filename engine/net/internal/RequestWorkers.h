#pragma once
// RequestWorkers: owns the worker threads of the desktop's requests. A request dropped in flight only
// raises its abort flag; its worker ends on its own and is joined at a later start, once it says it is
// done (so the joining waits for nothing). Workers still running when the process exits are cut short and
// joined first: JoinAll is registered to run at exit right after libcurl's global set-up, so it runs
// before libcurl's and its TLS library's own clean-up, and no worker is inside them while they go.
#include <atomic>
#include <functional>
#include <memory>

namespace eng {

struct RequestWorkers {
    // Runs `work` on a new thread; `done` is set when it returns. Throws std::system_error without a thread.
    static void Start(std::shared_ptr<std::atomic<bool>> abort, std::shared_ptr<std::atomic<bool>> done,
                      std::function<void()> work);
    // Raises every running worker's abort flag and joins them all.
    static void JoinAll();
};

}  // namespace eng

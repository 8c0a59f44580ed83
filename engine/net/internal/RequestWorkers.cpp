/*
 * Keeps a list of running threads, each with its abort and done flags. Start clears out finished
 * workers before adding a new one, and JoinAll stops and joins whatever is left.
 */
#include "engine/net/internal/RequestWorkers.h"

#include <list>
#include <mutex>
#include <thread>

namespace eng {
namespace {

struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> abort;
    std::shared_ptr<std::atomic<bool>> done;
};

struct Workers {
    std::mutex mutex;
    std::list<Worker> list;
};

// Never destroyed: the exit handler and late starts may still need it.
Workers& All() {
    static Workers* const workers = new Workers;
    return *workers;
}

}  // namespace

void RequestWorkers::Start(std::shared_ptr<std::atomic<bool>> abort, std::shared_ptr<std::atomic<bool>> done,
                           std::function<void()> work) {
    Workers& w = All();
    std::lock_guard<std::mutex> lock(w.mutex);
    for (auto it = w.list.begin(); it != w.list.end();) {
        if (it->done->load(std::memory_order_acquire)) {
            it->thread.join();
            it = w.list.erase(it);
        } else {
            ++it;
        }
    }
    // The thread takes its own copy of done, as the original is moved into the list below. The
    // release store comes after the work, so whoever sees the flag with an acquire load also sees
    // the results.
    std::thread thread([done, work = std::move(work)] {
        work();
        done->store(true, std::memory_order_release);
    });
    w.list.push_back({std::move(thread), std::move(abort), std::move(done)});
}

void RequestWorkers::JoinAll() {
    Workers& w = All();
    std::list<Worker> list;
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        list.swap(w.list);
    }
    // All flags go up before the first join, so the workers wind down together rather than one
    // after another.
    for (Worker& worker : list) worker.abort->store(true);
    for (Worker& worker : list) worker.thread.join();
}

}  // namespace eng

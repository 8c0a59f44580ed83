/*
 * Runs a numbered batch of jobs, in this process or spread over forked children, and returns one
 * JSON result per index, in index order. Each child sends its results through its own pipe as
 * index, tab, JSON and newline; the parent polls the pipes, cuts the bytes into lines and files
 * each by its index, so arrival order does not matter. A job that throws a std::exception and an
 * index no worker reported end as the same shape of error result. Simulated races are one such
 * batch, with a seed of its own for each run.
 */
#include "tools/sim/ParallelRuns.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "tools/sim/RaceSim.h"

namespace sb::sim {

namespace {

// "[#####.....] 57/200 runs" on standard error, shown once the work has taken a second.
class ProgressBar {
public:
    ProgressBar(bool enabled, int total, const char* unit) : enabled_(enabled), total_(total), unit_(unit) {}
    ~ProgressBar() {
        if (shown_ && tty_) std::fputc('\n', stderr);
    }
    void Update(int done) {
        if (!enabled_) return;
        const double t = Seconds();
        // The last count skips the 0.1 s redraw limit, so a batch that took over a second ends on
        // a full bar.
        if (t < 1.0 || (t - last_ < 0.1 && done < total_)) return;
        // Not a terminal (a log): a line at every tenth instead of redrawing one.
        const int tenth = total_ ? done * 10 / total_ : 10;
        // With 200 runs, 39 done is tenth 1 and 40 is tenth 2, so a log gets its next line at 40.
        if (!tty_ && tenth == lastTenth_) return;
        lastTenth_ = tenth;
        last_ = t;
        shown_ = true;
        constexpr int kWidth = 30;
        // Rounds down: 57 of 200 fills 8 of the 30 places.
        const int filled = total_ ? done * kWidth / total_ : kWidth;
        std::string bar(static_cast<size_t>(filled), '#');
        bar.resize(kWidth, '.');
        std::fprintf(stderr, "%sswitchback-sim: [%s] %d/%d %s %.0f s%s", tty_ ? "\r" : "", bar.c_str(), done,
                     total_, unit_, t, tty_ ? "" : "\n");
        std::fflush(stderr);
    }

private:
    double Seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    bool enabled_;
    int total_;
    const char* unit_;
    bool shown_ = false;
    bool tty_ = isatty(fileno(stderr)) != 0;
    int lastTenth_ = -1;
    double last_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

nlohmann::json Broken(int index, const std::string& why) {
    return {{"index", index}, {"resultShown", false}, {"stuck", false}, {"errors", {why}}};
}

// One failing job costs only its own index; the worker goes on with its next.
nlohmann::json Guarded(const std::function<nlohmann::json(int)>& work, int index) {
    try {
        return work(index);
    } catch (const std::exception& e) {
        return Broken(index, std::string("sim: ") + e.what());
    }
}

// write may take fewer bytes than asked, so each round goes on from the offset reached.
void WriteAll(int fd, const std::string& text) {
    size_t off = 0;
    while (off < text.size()) {
        ssize_t n = write(fd, text.data() + off, text.size() - off);
        if (n <= 0) return;
        off += static_cast<size_t>(n);
    }
}

}  // namespace

std::vector<nlohmann::json> ParallelRuns::Map(int count, int jobs, bool progress, const char* unit,
                                              const std::function<nlohmann::json(int)>& work) {
    std::vector<nlohmann::json> out(static_cast<size_t>(count));
    ProgressBar bar(progress, count, unit);
    if (jobs <= 1 || count <= 1) {
        for (int i = 0; i < count; ++i) {
            out[static_cast<size_t>(i)] = Guarded(work, i);
            bar.Update(i + 1);
        }
        return out;
    }
    jobs = std::min(jobs, count);
    struct Worker {
        pid_t pid = -1;
        int fd = -1;
        std::string buffer;
    };
    std::vector<Worker> workers(static_cast<size_t>(jobs));
    // A fork copies unwritten stdio buffers, so they are emptied first, or a child could print the
    // parent's text again.
    std::fflush(stdout);
    std::fflush(stderr);
    for (int w = 0; w < jobs; ++w) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("cannot create a pipe for the worker processes");
        const pid_t pid = fork();
        if (pid < 0) throw std::runtime_error("cannot start a worker process");
        if (pid == 0) {
            close(fds[0]);
            // A fixed stride needs no coordination: with 10 jobs and 4 workers, worker 1 takes 1,
            // 5 and 9.
            for (int i = w; i < count; i += jobs)
                WriteAll(fds[1], std::to_string(i) + "\t" + Guarded(work, i).dump() + "\n");
            close(fds[1]);
            // Skips the exit handlers and static destructors inherited from the parent.
            _exit(0);
        }
        // The read end reports end of file only once every copy of the write end is closed, the
        // parent's included.
        close(fds[1]);
        workers[static_cast<size_t>(w)] = {pid, fds[0], {}};
    }
    std::vector<bool> have(static_cast<size_t>(count), false);
    int done = 0, open = jobs;
    while (open > 0) {
        std::vector<pollfd> fds;
        for (const Worker& wk : workers)
            if (wk.fd >= 0) fds.push_back({wk.fd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), 200) < 0) continue;
        for (Worker& wk : workers) {
            if (wk.fd < 0) continue;
            char chunk[65536];
            pollfd p{wk.fd, POLLIN, 0};
            // Asks again without waiting, so the read below cannot block on a quiet worker while
            // others have data.
            if (poll(&p, 1, 0) <= 0) continue;
            const ssize_t n = read(wk.fd, chunk, sizeof chunk);
            if (n <= 0) {
                close(wk.fd);
                wk.fd = -1;
                --open;
                continue;
            }
            wk.buffer.append(chunk, static_cast<size_t>(n));
            // A chunk may hold several lines or end inside one; the unfinished tail waits in the
            // buffer for the next read.
            for (size_t nl; (nl = wk.buffer.find('\n')) != std::string::npos;) {
                const std::string line = wk.buffer.substr(0, nl);
                wk.buffer.erase(0, nl + 1);
                const size_t tab = line.find('\t');
                if (tab == std::string::npos) continue;
                const int index = std::stoi(line.substr(0, tab));
                if (index < 0 || index >= count) continue;
                out[static_cast<size_t>(index)] = nlohmann::json::parse(line.substr(tab + 1), nullptr, false);
                have[static_cast<size_t>(index)] = true;
                bar.Update(++done);
            }
        }
    }
    // Reaps the children only after their pipes have ended; waiting earlier could hang on a child
    // blocked by a full pipe.
    for (Worker& wk : workers) {
        int status = 0;
        waitpid(wk.pid, &status, 0);
    }
    // If worker 1 of 4 dies after sending index 1 of 10, indices 5 and 9 are filled here.
    for (int i = 0; i < count; ++i)
        if (!have[static_cast<size_t>(i)])
            out[static_cast<size_t>(i)] = Broken(i, "sim: the worker process died");
    return out;
}

std::vector<nlohmann::json> ParallelRuns::Run(const SimOptions& options, int runs, int jobs, bool progress) {
    return Map(runs, jobs, progress, "runs", [&options](int i) {
        SimOptions o = options;
        // From base seed 100, run 3 gets seed 103 and, when a data directory is set, its
        // subdirectory run-103, so parallel runs do not share one.
        o.seed = options.seed + static_cast<uint64_t>(i);
        if (!options.dataDir.empty()) o.dataDir = options.dataDir + "/run-" + std::to_string(o.seed);
        nlohmann::json j = RaceSim::Run(o).ToJson();
        j.erase("trace");
        return j;
    });
}

}  // namespace sb::sim

/*
 * Starts a program in a child process and tracks its wait status until it is collected. The
 * constructor forks, then blocks until exec has either succeeded or reported its error, so a
 * constructed object has a program behind it. WaitFor and Kill both store the result in status_
 * and set reaped_, which the ending queries test before they decode the status.
 */
#include "tests/reliability/SimChild.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace sb::reliability {

SimChild::SimChild(const std::vector<std::string>& argv, const std::string& errFile) {
    // The child reports a failed exec through this pipe; a successful exec closes it empty.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    std::vector<char*> args;
    // The pointers refer to the caller's strings, and the list is built before fork so the child
    // need not allocate.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_ = fork();
    if (pid_ < 0) {
        const int e = errno;
        close(report[0]);
        close(report[1]);
        throw std::runtime_error(std::string("fork: ") + std::strerror(e));
    }
    if (pid_ == 0) {
        close(report[0]);
        const int out = open("/dev/null", O_WRONLY);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) dup2(out, STDOUT_FILENO);
        if (err >= 0) dup2(err, STDERR_FILENO);
        execv(args[0], args.data());
        const int e = errno;
        ssize_t ignored = write(report[1], &e, sizeof e);
        (void)ignored;
        // _exit skips the exit handlers and stdio flushing, which would otherwise repeat output
        // buffered by the parent.
        _exit(127);
    }
    // The parent's write end must go first, or the read below would never see end of file after a
    // successful exec.
    close(report[1]);
    int e = 0;
    ssize_t n;
    do {
        n = read(report[0], &e, sizeof e);
    } while (n < 0 && errno == EINTR);
    close(report[0]);
    if (n == static_cast<ssize_t>(sizeof e)) {
        // A throwing constructor runs no destructor, so the failed child is reaped here.
        waitpid(pid_, &status_, 0);
        reaped_ = true;
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(e));
    }
}

SimChild::~SimChild() {
    if (!reaped_) Kill();
}

bool SimChild::WaitFor(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (reaped_) return true;
        // WNOHANG returns 0 while the child runs. The deadline is tested after this poll, so
        // WaitFor(0) still checks once.
        const pid_t r = waitpid(pid_, &status_, WNOHANG);
        if (r == pid_) {
            reaped_ = true;
            return true;
        }
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

void SimChild::Kill() {
    // Once reaped, the pid may belong to another process and must not be signalled.
    if (reaped_) return;
    kill(pid_, SIGKILL);
    while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
}

// status_ starts at 0, which decodes as exit status 0, so without reaped_ a running child would
// look cleanly ended.
bool SimChild::ExitedCleanly() const { return reaped_ && WIFEXITED(status_) && WEXITSTATUS(status_) == 0; }

bool SimChild::KilledBy(int signal) const {
    return reaped_ && WIFSIGNALED(status_) && WTERMSIG(status_) == signal;
}

std::string SimChild::HowItEnded() const {
    if (!reaped_) return "still running";
    if (WIFEXITED(status_)) return "exit status " + std::to_string(WEXITSTATUS(status_));
    if (WIFSIGNALED(status_)) return "signal " + std::to_string(WTERMSIG(status_));
    return "status " + std::to_string(status_);
}

}  // namespace sb::reliability

#pragma once
// SimChild: one run of the simulator in a child process: started with fork and exec, ended by SIGKILL or by
// itself, and reaped. Owns the process: the destructor kills and reaps a child that is still running.
#include <sys/types.h>

#include <string>
#include <vector>

namespace sb::reliability {

class SimChild {
public:
    // Starts argv[0] with argv; its standard output goes to /dev/null and its standard error to errFile.
    // Throws std::runtime_error naming the program and the reason when it cannot be started.
    SimChild(const std::vector<std::string>& argv, const std::string& errFile);
    ~SimChild();
    SimChild(const SimChild&) = delete;
    SimChild& operator=(const SimChild&) = delete;

    // Waits up to `seconds` for the child to end by itself; true when it has ended.
    bool WaitFor(double seconds);
    // Sends SIGKILL and reaps the child.
    void Kill();
    // After the child ended: whether it exited with status 0, and how it ended ("exit status 2", "signal
    // 11").
    bool ExitedCleanly() const;
    bool KilledBy(int signal) const;
    std::string HowItEnded() const;

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
    int status_ = 0;
};

}  // namespace sb::reliability

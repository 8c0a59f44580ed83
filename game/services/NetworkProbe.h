#pragma once
// NetworkProbe: finds out, on a worker thread, whether the host of an address takes connections at all
// (the device's "is there any network" answer for one service). The main thread reads the answer when it
// has come; destroying the probe cuts a slow one short.
#include <atomic>
#include <optional>
#include <string>
#include <thread>

namespace sb {

class NetworkProbe {
public:
    NetworkProbe(std::string url, float timeoutSeconds);
    ~NetworkProbe();
    NetworkProbe(const NetworkProbe&) = delete;
    NetworkProbe& operator=(const NetworkProbe&) = delete;

    // True when the host took a connection, false when it did not; nullopt while the probe runs.
    std::optional<bool> Result() const;
    // Why the host could not be reached, once Result() is false.
    std::string error() const;

private:
    std::atomic<bool> stop_{false};
    std::atomic<int> result_{-1};  // -1 running, 0 unreachable, 1 reachable
    std::string error_;            // written before result_ is set
    std::thread worker_;
};

}  // namespace sb

#pragma once
// NetworkProbe: finds out, while the frames go on, whether the host of an address takes connections at all
// (the device's "is there any network" answer for one service). The main thread reads the answer when it
// has come; destroying the probe cuts a slow one short.
#include <optional>
#include <string>

#include "engine/net/HttpRequest.h"

namespace sb {

class NetworkProbe {
public:
    NetworkProbe(std::string url, float timeoutSeconds);

    // True when the host took a connection, false when it did not; nullopt while the probe runs.
    std::optional<bool> Result() const;
    // Why the host could not be reached, once Result() is false.
    std::string error() const;

private:
    static eng::HttpRequest::Options Probe(std::string url, float timeoutSeconds);

    eng::HttpRequest request_;
};

}  // namespace sb

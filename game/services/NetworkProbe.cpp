#include "game/services/NetworkProbe.h"

#include <system_error>

#include "game/services/HttpClient.h"

namespace sb {

NetworkProbe::NetworkProbe(std::string url, float timeoutSeconds) {
    try {
        worker_ = std::thread([this, url = std::move(url), timeoutSeconds] {
            HttpClient::Request request;
            request.url = url;
            request.timeoutSeconds = timeoutSeconds;
            request.connectOnly = true;
            const HttpClient::Response response = HttpClient::Send(request, &stop_);
            error_ = response.error;
            result_ = response.transportOk ? 1 : 0;
        });
    } catch (const std::system_error& e) {
        // No thread to probe from: the host counts as unreachable.
        error_ = std::string("cannot start the probe: ") + e.what();
        result_ = 0;
    }
}

NetworkProbe::~NetworkProbe() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

std::optional<bool> NetworkProbe::Result() const {
    const int r = result_.load();
    if (r < 0) return std::nullopt;
    return r == 1;
}

std::string NetworkProbe::error() const { return result_.load() == 0 ? error_ : std::string(); }

}  // namespace sb

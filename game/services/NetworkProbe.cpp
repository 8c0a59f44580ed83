/*
 * Makes one connect-only request at construction and turns its outcome into an answer that can be
 * polled without blocking.
 */
#include "game/services/NetworkProbe.h"

namespace sb {

eng::HttpRequest::Options NetworkProbe::Probe(std::string url, float timeoutSeconds) {
    eng::HttpRequest::Options request;
    request.url = std::move(url);
    request.timeoutSeconds = timeoutSeconds;
    request.connectOnly = true;
    return request;
}

NetworkProbe::NetworkProbe(std::string url, float timeoutSeconds)
    : request_(Probe(std::move(url), timeoutSeconds)) {}

std::optional<bool> NetworkProbe::Result() const {
    // The response is read only after done(), so nullopt keeps "not known yet" apart from
    // "unreachable".
    if (!request_.done()) return std::nullopt;
    return request_.response().transportOk;
}

std::string NetworkProbe::error() const {
    return request_.done() && !request_.response().transportOk ? request_.response().error : std::string();
}

}  // namespace sb

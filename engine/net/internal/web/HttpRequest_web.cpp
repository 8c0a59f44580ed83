// The browser's HttpRequest: the page's fetch() (engine/net/internal/web/http.js) runs the request while the
// frames go on; done() asks the page whether it has ended and, once it has, copies the answer in and lets the
// page forget it.
#include <cstdint>
#include <string>

#include "engine/net/HttpRequest.h"

extern "C" {
// engine/net/internal/web/http.js
int switchback_http_start(const char* method, const char* url, const char* body, int bodyLength,
                          const char* headers, int timeoutMs, int connectOnly, int maxBody);
int switchback_http_poll(int id);
int switchback_http_result(int id, int32_t* status, int32_t* retryAfter, int32_t* bodySize,
                           int32_t* errorSize);
void switchback_http_copy(int id, char* body, char* error, int errorSize);
void switchback_http_close(int id);
}

namespace eng {

struct HttpRequest::State {
    int id = 0;  // the page's number for the request while it runs
    bool finished = false;
    Response response;
};

HttpRequest::HttpRequest(Options options) : state_(std::make_shared<State>()) {
    std::string headers;
    for (const std::string& h : options.headers) headers += h + "\n";
    const double ms = static_cast<double>(options.timeoutSeconds) * 1000.0;
    const int timeoutMs = ms < 1 ? 1 : ms > 2e9 ? 2000000000 : static_cast<int>(ms);
    state_->id = switchback_http_start(options.method.c_str(), options.url.c_str(), options.body.data(),
                                       static_cast<int>(options.body.size()), headers.c_str(), timeoutMs,
                                       options.connectOnly ? 1 : 0, static_cast<int>(kMaxBody));
}

HttpRequest::~HttpRequest() {
    if (state_->id) switchback_http_close(state_->id);
}

bool HttpRequest::done() const {
    State& s = *state_;
    if (s.finished) return true;
    if (!switchback_http_poll(s.id)) return false;
    int32_t status = 0, retryAfter = -1, bodySize = 0, errorSize = 0;
    s.response.transportOk = switchback_http_result(s.id, &status, &retryAfter, &bodySize, &errorSize) != 0;
    s.response.status = status;
    s.response.retryAfterSeconds = retryAfter;
    s.response.body.assign(static_cast<size_t>(bodySize), '\0');
    std::string error(static_cast<size_t>(errorSize), '\0');
    switchback_http_copy(s.id, s.response.body.data(), error.data(), errorSize);
    s.response.error = error.c_str();  // up to the terminating zero
    switchback_http_close(s.id);
    s.id = 0;
    s.finished = true;
    return true;
}

const HttpRequest::Response& HttpRequest::response() const { return state_->response; }

}  // namespace eng

#pragma once
// HttpRequest: one HTTP request that runs while the frames go on. It starts when it is made (on the main
// thread) and is polled each frame with done(); nothing about it ever waits. On the desktop it runs on a
// worker thread of its own over libcurl (loaded on the first request); in the browser it is the page's
// fetch(). Both report the same way: transportOk when an answer came (any status), otherwise error says
// why ("Timeout was reached" when the time ran out); a total timeout, http and https only, and a cap on
// the answer's size. Destroying a request in flight cancels it and drops its answer, without waiting.
//
// Differences the platforms impose: the browser follows redirects by its own rule (curl stops at
// kMaxRedirects), decompresses what the server compressed, and reads no Retry-After of another origin
// that does not expose it; a connectOnly request is a HEAD request there (any answer counts), as a page
// cannot open a bare connection.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class HttpRequest {
public:
    static constexpr size_t kMaxBody = 1 << 20;
    static constexpr long kMaxRedirects = 5;

    struct Options {
        std::string method = "GET";  // "GET" or "POST"
        std::string url;
        std::string body;                  // POST only
        std::vector<std::string> headers;  // "Name: value"
        float timeoutSeconds = 10;
        bool connectOnly = false;  // only finds out whether the host takes connections: a reachability probe
    };
    struct Response {
        bool transportOk = false;  // an answer arrived (any status)
        std::string error;         // why not, when transportOk is false
        long status = 0;
        std::string body;
        long retryAfterSeconds = -1;  // from a Retry-After header in seconds, -1 without one
        // A 2xx answer.
        bool ok() const { return transportOk && status >= 200 && status < 300; }
    };

    // Starts the request. A request that cannot start (no thread, no libcurl) is done at once, failed.
    explicit HttpRequest(Options options);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // True once the answer or the failure is in. Main thread; returns at once.
    bool done() const;
    // The answer; only once done(). Valid as long as the request.
    const Response& response() const;

private:
    struct State;  // the platform's side, shared with a desktop request's worker
    std::shared_ptr<State> state_;
};

}  // namespace eng

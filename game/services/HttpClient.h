#pragma once
// HttpClient: one blocking HTTP request over libcurl, for the services' worker threads (never the main
// thread): a total timeout, at most five redirects, a cap on the answer's size, http and https only, and
// an abort flag that ends a request in flight within a moment.
#include <atomic>
#include <string>
#include <vector>

namespace sb {

class HttpClient {
public:
    static constexpr size_t kMaxBody = 1 << 20;
    static constexpr long kMaxRedirects = 5;

    struct Request {
        std::string method = "GET";  // "GET" or "POST"
        std::string url;
        std::string body;                  // POST only
        std::vector<std::string> headers;  // "Name: value"
        float timeoutSeconds = 10;
        bool connectOnly = false;  // only opens the connection: a reachability probe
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

    // Runs the request to its end. `abort` (may be null) is polled meanwhile; true ends it early.
    static Response Send(const Request& request, const std::atomic<bool>* abort = nullptr);
};

}  // namespace sb

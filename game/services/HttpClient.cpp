/*
 * Runs one HTTP exchange on the calling thread. Send sets up a libcurl handle of its own for each
 * call, and the callbacks OnBody, OnHeader and OnProgress all work on one Transfer on Send's
 * stack, which collects the body and the retry delay and carries the abort flag. After the
 * transfer, Send turns the result into a Response: either an error text, or the status with the
 * collected data.
 */
#include "game/services/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace sb {
namespace {

struct Transfer {
    std::string body;
    bool tooLarge = false;
    long retryAfter = -1;
    const std::atomic<bool>* abort = nullptr;
};

// The size is checked before appending, so the body never exceeds kMaxBody (1,048,576 bytes). With
// 1,040,000 bytes held, a chunk of 16,384 would make 1,056,384 and is refused; an answer of
// exactly the cap passes.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > HttpClient::kMaxBody) {
        t->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

// libcurl hands over one header line at a time, not null-terminated, hence the copy before strtol.
// "Retry-After: 120" stores 120; the date form has no leading number, so strtol stops where it
// began and the stored value stays as it was.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string line(data, n);
    static const std::string kName = "retry-after:";
    if (line.size() > kName.size()) {
        std::string head = line.substr(0, kName.size());
        for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (head == kName) {
            char* end = nullptr;
            const long seconds = std::strtol(line.c_str() + kName.size(), &end, 10);
            if (end != line.c_str() + kName.size() && seconds >= 0) t->retryAfter = seconds;
        }
    }
    return n;
}

// A non-zero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which Send reports as
// "cancelled".
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return (t->abort && t->abort->load()) ? 1 : 0;
}

// Loopback addresses never go through a proxy from the environment; the user's own list still holds.
std::string NoProxyList() {
    std::string list = "localhost,127.0.0.1,::1";
    // CURLOPT_NOPROXY replaces what libcurl would read from the environment, so the user's list
    // has to be joined on here. The first non-empty variable wins, the lower-case one before the
    // other.
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* v = std::getenv(name); v && *v) {
            list += ",";
            list += v;
            break;
        }
    }
    return list;
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

HttpClient::Response HttpClient::Send(const Request& request, const std::atomic<bool>* abort) {
    static std::once_flag once;
    // Global setup must come before any handle is made; call_once makes workers that arrive
    // together wait for the first to finish it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    Response out;
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        out.error = "libcurl could not start a request";
        return out;
    }
    Transfer t;
    t.abort = abort;
    std::unique_ptr<curl_slist, SlistDeleter> headers;
    // append returns the list's head, the same pointer again after the first item, so ownership is
    // released first; otherwise reset would free the list still in use.
    for (const std::string& h : request.headers)
        headers.reset(curl_slist_append(headers.release(), h.c_str()));
    const std::string noProxy = NoProxyList();
    const long timeoutMs = static_cast<long>(request.timeoutSeconds * 1000.0f);

    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Without this libcurl may use signals for timeouts, which does not suit worker threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_NOPROXY, noProxy.c_str());
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Progress calls are off by default, and without them the abort flag would not be polled.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    if (request.connectOnly) {
        // No HTTP request is sent, so status stays 0 and ok() is false even on success; a probe
        // must read transportOk.
        curl_easy_setopt(c, CURLOPT_CONNECT_ONLY, 1L);
    } else {
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
        curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
        if (request.method == "POST") {
            curl_easy_setopt(c, CURLOPT_POST, 1L);
            // libcurl does not copy the body, so request must stay unchanged until the transfer
            // ends. The explicit size lets the body contain zero bytes.
            curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.c_str());
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            // Keeps a POST a POST, body included, across 301, 302 and 303 redirects, where libcurl
            // would otherwise switch to GET.
            curl_easy_setopt(c, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
        }
    }
    if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        // Checked first, because libcurl's own code for this case is only a general write error.
        if (t.tooLarge)
            out.error = "the answer is larger than " + std::to_string(kMaxBody) + " bytes";
        else if (rc == CURLE_ABORTED_BY_CALLBACK)
            out.error = "cancelled";
        else
            out.error = curl_easy_strerror(rc);
        return out;
    }
    // Any status counts as an answer: a 404 sets transportOk and leaves error empty, and only ok()
    // turns false.
    out.transportOk = true;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &out.status);
    out.body = std::move(t.body);
    out.retryAfterSeconds = t.retryAfter;
    return out;
}

}  // namespace sb

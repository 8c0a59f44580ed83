/*
 * Performs one HTTP request with a libcurl easy handle and turns the outcome into a Response.
 * Perform sets the options, then blocks in curl_easy_perform while libcurl calls back on the same
 * thread: OnBody gathers the answer, OnHeader picks out Retry-After and OnProgress watches the
 * abort flag. The three share one Transfer on Perform's stack, which is read once the call
 * returns. Failures come back as error text with transportOk left false.
 */
#include "engine/net/internal/CurlTransfer.h"

#include <cctype>
#include <cstdlib>
#include <memory>

#include "engine/net/internal/CurlLibrary.h"

namespace eng {
namespace {

struct Transfer {
    std::string body;
    bool tooLarge = false;
    long retryAfter = -1;
    const std::atomic<bool>* abort = nullptr;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Checked before appending, so the body never grows past the cap: exactly 1048576 bytes pass,
    // one more ends the transfer.
    if (t->body.size() + n > HttpRequest::kMaxBody) {
        t->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // libcurl's header data has no terminating zero, so it is copied into a string before strtol
    // reads it.
    std::string line(data, n);
    static const std::string kName = "retry-after:";
    if (line.size() > kName.size()) {
        std::string head = line.substr(0, kName.size());
        for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (head == kName) {
            char* end = nullptr;
            const long seconds = std::strtol(line.c_str() + kName.size(), &end, 10);
            // "Retry-After: 120" stores 120. A value in date form has no leading number, so end
            // stays at the start and nothing is stored.
            if (end != line.c_str() + kName.size() && seconds >= 0) t->retryAfter = seconds;
        }
    }
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // A non-zero return makes curl_easy_perform fail with CURLE_ABORTED_BY_CALLBACK.
    return t->abort->load() ? 1 : 0;
}

// Loopback addresses never go through a proxy from the environment; the user's own list still holds.
std::string NoProxyList() {
    std::string list = "localhost,127.0.0.1,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* v = std::getenv(name); v && *v) {
            list += ",";
            list += v;
            break;
        }
    }
    return list;
}

const CurlLibrary& Curl() { return CurlLibrary::Get(); }

struct CurlDeleter {
    void operator()(CURL* c) const { Curl().curl_easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { Curl().curl_slist_free_all(l); }
};

}  // namespace

HttpRequest::Response CurlTransfer::Perform(const HttpRequest::Options& request,
                                            const std::atomic<bool>& abort) {
    HttpRequest::Response out;
    if (!Curl().ok()) {
        out.error = Curl().error;
        return out;
    }
    std::unique_ptr<CURL, CurlDeleter> curl(Curl().curl_easy_init());
    if (!curl) {
        out.error = "libcurl could not start a request";
        return out;
    }
    Transfer t;
    t.abort = &abort;
    std::unique_ptr<curl_slist, SlistDeleter> headers;
    // Appending returns the list's head, so ownership is released for the call and taken back from
    // its result. libcurl does not copy the list, which must live until the transfer ends.
    for (const std::string& h : request.headers)
        headers.reset(Curl().curl_slist_append(headers.release(), h.c_str()));
    const std::string noProxy = NoProxyList();
    const long timeoutMs = static_cast<long>(request.timeoutSeconds * 1000.0f);

    CURL* c = curl.get();
    Curl().curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    Curl().curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Without this limit a redirect could lead to a scheme the first URL may not use.
    Curl().curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for timeouts, which would not suit a process with several
    // threads.
    Curl().curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    Curl().curl_easy_setopt(c, CURLOPT_NOPROXY, noProxy.c_str());
    Curl().curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
    Curl().curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Progress calls are off by default; without this OnProgress would never run and an abort
    // would go unnoticed.
    Curl().curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    Curl().curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    Curl().curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    if (request.connectOnly) {
        Curl().curl_easy_setopt(c, CURLOPT_CONNECT_ONLY, 1L);
    } else {
        Curl().curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
        Curl().curl_easy_setopt(c, CURLOPT_MAXREDIRS, HttpRequest::kMaxRedirects);
        Curl().curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
        Curl().curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
        Curl().curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
        Curl().curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
        Curl().curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
        if (request.method == "POST") {
            Curl().curl_easy_setopt(c, CURLOPT_POST, 1L);
            // libcurl keeps only the pointer, so request.body must stay unchanged until the
            // transfer ends. The explicit size below lets a body contain zero bytes.
            Curl().curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.c_str());
            Curl().curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE,
                                    static_cast<curl_off_t>(request.body.size()));
            // Keeps a POST a POST across 301, 302 and 303 redirects, where libcurl would otherwise
            // switch to GET.
            Curl().curl_easy_setopt(c, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
        }
    }
    if (headers) Curl().curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    const CURLcode rc = Curl().curl_easy_perform(c);
    if (rc != CURLE_OK) {
        // Tested first, because libcurl itself reports only a write error when OnBody refuses
        // data.
        if (t.tooLarge)
            out.error = "the answer is larger than " + std::to_string(HttpRequest::kMaxBody) + " bytes";
        else if (rc == CURLE_ABORTED_BY_CALLBACK)
            out.error = "cancelled";
        else
            out.error = Curl().curl_easy_strerror(rc);
        return out;
    }
    // Any HTTP status gets here, a 404 included. A connectOnly request has no answer to read, so
    // its status stays 0 and ok() is false.
    out.transportOk = true;
    Curl().curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &out.status);
    out.body = std::move(t.body);
    out.retryAfterSeconds = t.retryAfter;
    return out;
}

}  // namespace eng

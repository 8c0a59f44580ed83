// The browser build's side of HttpClient. Requests are sent from the services' worker threads, and the
// browser build runs on one thread, so no request can be made there: Send answers with that reason and
// the services log it as a failed request (their offline behaviour).
#include "game/services/HttpClient.h"

namespace sb {

HttpClient::Response HttpClient::Send(const Request& request, const std::atomic<bool>*) {
    Response out;
    out.error = "the browser build sends no request from a worker thread (" + request.url + ")";
    return out;
}

}  // namespace sb

// The desktop's HttpRequest: each request runs on a worker thread of its own over libcurl (RequestWorkers
// owns the threads). The worker shares the request's state, so a request dropped in flight only raises the
// abort flag and goes: the worker ends the transfer at its next progress call and nobody waits for it.
#include "engine/net/HttpRequest.h"

#include <atomic>
#include <system_error>

#include "engine/net/internal/CurlTransfer.h"
#include "engine/net/internal/RequestWorkers.h"

namespace eng {

struct HttpRequest::State {
    std::atomic<bool> abort{false};
    std::atomic<bool> finished{false};
    Response response;  // the worker's, until finished is set (after it is written)
};

HttpRequest::HttpRequest(Options options) : state_(std::make_shared<State>()) {
    try {
        RequestWorkers::Start(std::shared_ptr<std::atomic<bool>>(state_, &state_->abort),
                              std::shared_ptr<std::atomic<bool>>(state_, &state_->finished),
                              [state = state_, options = std::move(options)] {
                                  state->response = CurlTransfer::Perform(options, state->abort);
                              });
    } catch (const std::system_error& e) {
        // No thread to send it from (the system's limit): a failed request.
        state_->response.error = std::string("cannot start the request: ") + e.what();
        state_->finished.store(true, std::memory_order_release);
    }
}

HttpRequest::~HttpRequest() { state_->abort.store(true); }

bool HttpRequest::done() const { return state_->finished.load(std::memory_order_acquire); }

const HttpRequest::Response& HttpRequest::response() const { return state_->response; }

}  // namespace eng

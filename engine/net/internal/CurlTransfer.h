#pragma once
// CurlTransfer: runs one request to its end over libcurl, blocking the calling thread: a desktop
// HttpRequest's worker. `abort` is polled meanwhile; true ends the transfer early.
#include <atomic>

#include "engine/net/HttpRequest.h"

namespace eng {

struct CurlTransfer {
    static HttpRequest::Response Perform(const HttpRequest::Options& request, const std::atomic<bool>& abort);
};

}  // namespace eng

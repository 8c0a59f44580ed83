/*
 * Runs HttpRequest against a small local server and checks what its caller can read afterwards.
 * Building a request already starts it; the test then polls done() and looks at response() only
 * once that is true. The answers cover plain and error statuses, redirects, timeouts and oversized
 * bodies, then come refused targets and connect-only probes. The last test measures time instead:
 * starting, polling and dropping a request must not block the calling thread.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "support/TinyHttpServer.h"

using eng::HttpRequest;
using testing_support::TinyHttpServer;

namespace {

// Polls the request the way a frame does, for up to `seconds` of wall clock.
bool PollUntilDone(const HttpRequest& request, float seconds) {
    // The steady clock keeps the limit right even if the system time is changed during the wait.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    while (!request.done() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Asks once more, so a request that finishes just as the time runs out still counts as done.
    return request.done();
}

// The request's own timeout stays far below the 10 seconds the tests poll for, so a stuck transfer
// ends with its own error and not with the poll giving up.
HttpRequest::Options Get(const std::string& url, float timeoutSeconds = 2) {
    HttpRequest::Options o;
    o.url = url;
    o.timeoutSeconds = timeoutSeconds;
    return o;
}

}  // namespace

// What a request reports for each kind of answer: the same fields the services read on every platform.
TEST(HttpRequestTest, ReportsStatusBodyRetryAfterAndTransportErrors) {
    struct Case {
        const char* name;
        TinyHttpServer::Response answer;
        bool transportOk;
        long status;
        std::string body;
        // -1 means no usable number: the header is absent or holds a date.
        long retryAfter;
        std::string error;  // a part of it
    };
    // Every request below asks for /loop with a 0.5 s timeout. The redirect points back to /loop
    // and so meets itself until the client gives up, the 1.5 s answer comes too late, and the
    // large body is one byte over kMaxBody.
    const std::vector<Case> cases = {
        {"a plain answer", {200, R"({"a":1})", {}, 0}, true, 200, R"({"a":1})", -1, ""},
        {"a server error keeps its status and body", {503, "busy", {}, 0}, true, 503, "busy", -1, ""},
        {"Retry-After in seconds", {429, "", {"Retry-After: 120"}, 0}, true, 429, "", 120, ""},
        {"Retry-After as a date is no number",
         {429, "", {"Retry-After: Wed, 21 Oct 2015 07:28:00 GMT"}, 0},
         true,
         429,
         "",
         -1,
         ""},
        {"a redirect loop", {302, "", {"Location: /loop"}, 0}, false, 0, "", -1, "Number of redirects"},
        {"an answer past the timeout", {200, "late", {}, 1.5f}, false, 0, "", -1, "Timeout was reached"},
        {"an answer past the size cap",
         {200, std::string(HttpRequest::kMaxBody + 1, 'x'), {}, 0},
         false,
         0,
         "",
         -1,
         "the answer is larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler ignores the request and holds c by reference, which is fine because the
        // server dies within the same loop pass.
        TinyHttpServer server([&](const TinyHttpServer::Request&) { return c.answer; });
        HttpRequest request(Get(server.url("/loop"), 0.5f));
        ASSERT_TRUE(PollUntilDone(request, 10));
        const HttpRequest::Response& r = request.response();
        EXPECT_EQ(r.transportOk, c.transportOk) << r.error;
        if (c.transportOk) {
            EXPECT_EQ(r.status, c.status);
            EXPECT_EQ(r.body, c.body);
            EXPECT_EQ(r.retryAfterSeconds, c.retryAfter);
            // ok() is narrower than transportOk: 503 and 429 arrive intact, yet ok() is false for
            // them.
            EXPECT_EQ(r.ok(), c.status >= 200 && c.status < 300);
        } else {
            // Only part of the text is compared; status, body and retryAfter in the table are not
            // checked for failed transports.
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
            EXPECT_FALSE(r.ok());
        }
    }
}

TEST(HttpRequestTest, PostsTheBodyAndHeadersAndRefusesOtherProtocolsAndDeadHosts) {
    TinyHttpServer server([](const TinyHttpServer::Request&) { return TinyHttpServer::Response{}; });
    HttpRequest::Options post = Get(server.url("/collect"));
    post.method = "POST";
    post.body = R"([{"name":"A"}])";
    post.headers = {"Content-Type: application/json"};
    HttpRequest sent(post);
    ASSERT_TRUE(PollUntilDone(sent, 10));
    EXPECT_TRUE(sent.response().ok()) << sent.response().error;
    // Must stop the test on failure, since requests()[0] below needs an entry. Exactly one also
    // shows that the post was not sent twice.
    ASSERT_EQ(server.requestCount(), 1u);
    const TinyHttpServer::Request got = server.requests()[0];
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.path, "/collect");
    EXPECT_EQ(got.body, post.body);
    // Sent as Content-Type but looked up in lower case, the form in which the server keeps header
    // names.
    EXPECT_EQ(got.headers.at("content-type"), "application/json");

    HttpRequest file(Get("file:///etc/hostname"));
    ASSERT_TRUE(PollUntilDone(file, 10));
    EXPECT_FALSE(file.response().transportOk);
    EXPECT_FALSE(file.response().error.empty());

    const std::string dead = "http://127.0.0.1:" + std::to_string(TinyHttpServer::DeadPort()) + "/";
    // A refused connection has to be an error for a full request and for a mere connection probe
    // alike.
    for (bool connectOnly : {false, true}) {
        HttpRequest::Options o = Get(dead);
        o.connectOnly = connectOnly;
        HttpRequest refused(o);
        ASSERT_TRUE(PollUntilDone(refused, 10));
        EXPECT_FALSE(refused.response().transportOk) << connectOnly;
        EXPECT_FALSE(refused.response().error.empty());
    }
    HttpRequest::Options probe = Get(server.url("/"));
    probe.connectOnly = true;
    HttpRequest reached(probe);
    ASSERT_TRUE(PollUntilDone(reached, 10));
    EXPECT_TRUE(reached.response().transportOk) << reached.response().error;
}

// The frame that starts a request, polls it or drops it never waits for the network.
TEST(HttpRequestTest, NeitherStartingPollingNorDroppingARequestWaitsForTheAnswer) {
    // Declared outside the inner block, so the server's own shutdown is not part of the measured
    // time.
    TinyHttpServer server([](const TinyHttpServer::Request&) {
        TinyHttpServer::Response r;
        r.delaySeconds = 3;
        return r;
    });
    const auto start = std::chrono::steady_clock::now();
    {
        // The 10 s timeout is longer than the 3 s delay, so it cannot be what ends the request.
        HttpRequest slow(Get(server.url("/slow"), 10));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        // Without this wait the request might be dropped before it reached the server, and the
        // test would prove nothing. The 2 s limit leaves room below the 2.5 s checked at the end,
        // while waiting for the 3 s answer would exceed it.
        while (server.requestCount() == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(server.requestCount(), 1u) << "the request went out";
        EXPECT_FALSE(slow.done()) << "the answer is still held back by the server";
    }
    // Dropped while the server still holds its answer back.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
}

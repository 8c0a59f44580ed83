/*
 * Checks how the ad interval follows the answer of a remote configuration server, using a small
 * local HTTP server and the real HTTP service. A scene creates the ad manager and then the loader;
 * frames advance game time while short sleeps give the network real time. Tests wait for a log
 * line or a server request, then compare the interval, the log and the request count. The interval
 * is 30 s when there is no connection, the served value when it is acceptable, and 60 s after a
 * refused or failed fetch.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/scene/Scene.h"
#include "game/services/HttpRemoteConfig.h"
#include "game/services/ManagerAds.h"
#include "game/services/RemoteConfigLoader.h"
#include "game/services/ServiceConfig.h"
#include "support/TestEngine.h"
#include "support/TinyHttpServer.h"

using sb::RemoteConfigLoader;
using testing_support::TinyHttpServer;

namespace {

// The ad manager (ads off: only its interval matters) and the loader pointed at `url`.
struct LoaderScene {
    // The scene callback captures the local config by reference and fills in both pointers, so it
    // must have run before this constructor returns.
    explicit LoaderScene(const std::string& url, float timeoutSeconds = 2) {
        sb::ServiceConfig config;
        config.remoteConfig = sb::ServiceConfig::RemoteConfig{url, timeoutSeconds};
        test.LoadScene("remote", [&](eng::Scene& s) {
            ads = &sb::ManagerAds::Create(s, sb::ServiceConfig{});
            loader = &RemoteConfigLoader::Create(s, config);
        });
    }
    // The cast is unchecked: it relies on the loader having created an HttpRemoteConfig.
    sb::HttpRemoteConfig& service() const { return static_cast<sb::HttpRemoteConfig&>(*loader->service); }
    // Runs frames (scripted game time, real waits between them) until `done` or `seconds` of wall clock.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        // The limit is wall clock because a request takes real time, however fast game time is
        // stepped. The condition is tested once more after the deadline, so a result from the last
        // frame still counts.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (done()) return true;
            test.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    // Declared first and therefore destroyed last. The two pointers below refer to objects made in
    // its scene and own nothing.
    testing_support::TestEngine test{"remote"};
    sb::ManagerAds* ads = nullptr;
    RemoteConfigLoader* loader = nullptr;
};

}  // namespace

TEST(RemoteConfigTest, NoNetworkGivesThirtySecondsAndNoFetch) {
    const std::string deadHost = "http://127.0.0.1:" + std::to_string(TinyHttpServer::DeadPort()) + "/config";
    // The first address is empty; the second names a local port where nothing listens. Both must
    // end in the same offline result.
    for (const std::string& url : {std::string(), deadHost}) {
        SCOPED_TRACE(url.empty() ? "no address" : "host unreachable");
        eng::LogCapture log;
        LoaderScene s(url);
        ASSERT_TRUE(s.RunUntil([&] { return log.Contains("Error. Check internet connection!"); }, 5));
        EXPECT_FLOAT_EQ(s.ads->timeShowAds, 30.0f);
        // Three seconds of game time pass the loader's 2 s wait, so a fetch that had been
        // scheduled despite the missing connection would show up in the checks below.
        s.test.Run(3.0f);
        EXPECT_EQ(s.service().fetchesSent(), 0);
        EXPECT_FALSE(log.Contains("Fetching data..."));
    }
}

TEST(RemoteConfigTest, TheServedIntervalIsUsedAndBadAnswersKeepSixty) {
    // The fields from status to headers, interval aside, describe the server's reply. The interval
    // is the expected result in seconds, and each entry of lines is a piece of text that must
    // appear somewhere in the log.
    struct Case {
        const char* name;
        int status;
        std::string body;
        float delay;
        std::vector<std::string> headers;
        float interval;
        std::vector<const char*> lines;
    };
    // Whole numbers from 0 to 3600 are accepted, and the value decides, not its spelling: 45.0
    // gives 45, while 45.5 and the text "45" leave 60. 18446744073709551615 is 2^64 - 1, which
    // would turn negative if forced into a signed 64-bit number, so it must be refused by range.
    const std::vector<Case> cases = {
        {"good value",
         200,
         R"({"Time_Show_Ads": 45, "other": true})",
         0,
         {},
         45,
         {"Fetch completed successfully!", "Remote data loaded and ready (last fetch time ",
          "Time_Show_Ads: 45"}},
        {"wrong type",
         200,
         R"({"Time_Show_Ads": "45"})",
         0,
         {},
         60,
         {"refused Time_Show_Ads = \"45\", not a whole number of seconds; the interval stays 60 s"}},
        {"negative",
         200,
         R"({"Time_Show_Ads": -5})",
         0,
         {},
         60,
         {"refused Time_Show_Ads = -5, outside 0..3600"}},
        {"whole number written with a point",
         200,
         R"({"Time_Show_Ads": 45.0})",
         0,
         {},
         45,
         {"Time_Show_Ads: 45"}},
        {"fraction",
         200,
         R"({"Time_Show_Ads": 45.5})",
         0,
         {},
         60,
         {"refused Time_Show_Ads = 45.5, not a whole number of seconds"}},
        {"too large for a signed number",
         200,
         R"({"Time_Show_Ads": 18446744073709551615})",
         0,
         {},
         60,
         {"refused Time_Show_Ads = 18446744073709551615, outside 0..3600"}},
        {"too large, with a point", 200, R"({"Time_Show_Ads": 1e30})", 0, {}, 60, {"outside 0..3600"}},
        {"not defined", 200, R"({})", 0, {}, 60, {"has no Time_Show_Ads"}},
        {"HTTP 500",
         500,
         "oops",
         0,
         {},
         60,
         {"remote config: fetch failed: HTTP 500", "Fetch failed for unknown reason",
          "Fetch encountered an error."}},
        {"slow answer",
         200,
         R"({"Time_Show_Ads": 45})",
         3,
         {},
         60,
         {"remote config: fetch failed: Timeout was reached", "Fetch encountered an error."}},
        {"malformed JSON",
         200,
         R"({"Time_Show_Ads": 45)",
         0,
         {},
         60,
         {"remote config: fetch failed: the answer is not valid JSON"}},
        {"not an object", 200, R"([45])", 0, {}, 60, {"the answer is not a JSON object"}},
        {"redirect loop",
         302,
         "",
         0,
         {"Location: /config"},
         60,
         {"remote config: fetch failed: Number of redirects"}},
        {"throttled", 429, "", 0, {"Retry-After: 120"}, 60, {"Fetch throttled until "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server is declared before the scene so that it outlives the scene's service, which
        // may still have a request open when the test ends.
        TinyHttpServer server([&](const TinyHttpServer::Request&) {
            TinyHttpServer::Response r;
            r.status = c.status;
            r.body = c.body;
            r.delaySeconds = c.delay;
            r.headers = c.headers;
            return r;
        });
        eng::LogCapture log;
        // The 0.5 s limit makes the slow case time out, since its answer is held back for 3 s.
        LoaderScene s(server.url("/config"), 0.5f);
        // Accepted and refused values both log the setting's name, and failed fetches log the
        // error line, so either text marks the end of a case.
        const bool ended = s.RunUntil(
            [&] { return log.Contains("Time_Show_Ads") || log.Contains("Fetch encountered an error."); }, 10);
        ASSERT_TRUE(ended);
        s.test.Frame();
        EXPECT_TRUE(log.Contains("Fetching data..."));
        // This is game time, not the wall clock used by RunUntil.
        EXPECT_GE(s.test.engine->time().time(), 2.0) << "the fetch waits 2 s after the scene started";
        EXPECT_FLOAT_EQ(s.ads->timeShowAds, c.interval);
        for (const char* line : c.lines) EXPECT_TRUE(log.Contains(line)) << line;
        // A lower bound, because the redirect case sends the client back to the same address
        // repeatedly.
        EXPECT_GE(server.requestCount(), 1u);
        EXPECT_EQ(server.requests()[0].method, "GET");
    }
}

TEST(RemoteConfigTest, AThrottledServiceSendsNothingUntilTheTimeIsUp) {
    TinyHttpServer server([](const TinyHttpServer::Request&) {
        TinyHttpServer::Response r;
        r.status = 429;
        return r;
    });
    LoaderScene s(server.url("/config"));
    // Both conditions are needed: the service is also idle before its first request, and the
    // server counts a request before the service has dealt with the answer.
    ASSERT_TRUE(s.RunUntil([&] { return server.requestCount() == 1 && !s.service().fetching(); }, 10));
    s.test.Frame();
    const auto info = s.service().Info();
    EXPECT_EQ(info.lastFetchStatus, sb::RemoteConfigService::LastFetchStatus::Failure);
    EXPECT_EQ(info.lastFetchFailureReason, sb::RemoteConfigService::FetchFailureReason::Throttled);
    // This reply has no Retry-After header, so the window tested here is the service's own
    // default.
    EXPECT_GT(info.throttledEndTime, sb::RemoteConfigService::Clock::now() + std::chrono::seconds(50));

    // Capturing starts after the first fetch, so the throttle line found below can only come from
    // the second call.
    eng::LogCapture log;
    s.loader->FetchDataAsync();
    s.test.Frame();
    EXPECT_TRUE(log.Contains("Fetch throttled until "));
    EXPECT_EQ(server.requestCount(), 1u) << "no request inside the throttle window";
}

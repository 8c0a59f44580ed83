/*
 * Runs the local analytics chain against real files and a small HTTP server on this machine.
 * LocalAnalytics appends events as JSON lines to a log in a temporary folder, and its uploader,
 * present only when a collector address is set, posts them in batches as the test keeps calling
 * Poll. The tests compare three views of the same events: the log on disk, the requests the server
 * received and the captured engine log. Restarts are played by destroying one LocalAnalytics and
 * building another on the same folder, so whatever must survive has to be on disk.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/scene/Scene.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/EventUploader.h"
#include "game/services/LocalAnalytics.h"
#include "game/services/LocalSocial.h"
#include "game/services/ServiceConfig.h"
#include "game/services/ServicesInit.h"
#include "support/TestEngine.h"
#include "support/TinyHttpServer.h"

using nlohmann::json;
using sb::LocalAnalytics;
using testing_support::TinyHttpServer;

namespace {

// Parsing runs without exceptions: a damaged line becomes a discarded JSON value that still counts
// in the result, so callers can detect it with is_object(). Empty lines are left out, and a file
// that can't be opened gives an empty list.
std::vector<json> ReadLines(const std::string& path) {
    std::vector<json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(json::parse(line, nullptr, false));
    return out;
}

// Polls `done` for up to `seconds` of wall-clock time (the uploader works in real time), running `each`
// (the frame's poll that moves the upload on) before each look.
bool WaitFor(const std::function<bool()>& done, float seconds, const std::function<void()>& each = {}) {
    // The steady clock keeps the deadline unaffected by changes to the system time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (each) each();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look after the deadline, so a condition met during the final sleep still counts.
    // `each` is not run again here.
    return done();
}

// Small limits keep the upload tests short: two events fill a batch and the wait between tries is
// capped at one second. An empty url gives a service that only writes its log.
sb::ServiceConfig::Analytics Collector(const std::string& url) {
    sb::ServiceConfig::Analytics a;
    a.collectorUrl = url;
    a.batchSize = 2;
    a.timeoutSeconds = 2;
    a.maxBackoffSeconds = 1;
    return a;
}

// Every event the collector took, in arrival order.
std::vector<json> Delivered(const TinyHttpServer& server) {
    std::vector<json> out;
    for (const auto& r : server.requests()) {
        json batch = json::parse(r.body, nullptr, false);
        // Bodies that don't parse as an array are passed over, so the result counts events, not
        // requests: batches of 2 and 1 give three entries.
        if (batch.is_array())
            for (auto& e : batch) out.push_back(e);
    }
    return out;
}

// Owns the temporary folder of one test. Declare it before the service that writes there: locals
// are destroyed in reverse order, so the service is gone before the folder is removed.
struct Folder {
    Folder() : path(testing_support::FreshTempDir("analytics")) {}
    ~Folder() {
        // Taking an error code keeps remove_all from throwing filesystem errors out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string log() const { return path + "/analytics/events.jsonl"; }
    std::string path;
};

// The uploader has the collector's answer for every line the log holds.
bool AllDelivered(const LocalAnalytics& service, const Folder& folder) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(folder.log(), ec);
    // The offset is a byte position in the log, so equality with the file size means no line is
    // left over. The error check comes first because file_size returns a huge value on failure.
    // Call this only for a service with a collector, as uploader() is null otherwise.
    return !ec && service.uploader()->deliveredOffset() == size;
}

}  // namespace

TEST(AnalyticsServiceTest, EveryEventIsALineOfTheEventLogAtOnce) {
    Folder folder;
    auto service = std::make_shared<LocalAnalytics>(folder.path, Collector(""));
    EXPECT_EQ(service->uploader(), nullptr) << "no collector address: the log only";
    sb::AnalyticsEvents::SetService(service);
    sb::AnalyticsEvents::LogLevelEvent("WIN_LEVEL_3");
    sb::AnalyticsEvents::AdImpression("house", "house", "banner", "house_banner", 0.0004);

    const std::vector<json> lines = ReadLines(folder.log());
    ASSERT_EQ(lines.size(), 2u) << "written before the call returns";
    // A parsed object forgets its key order; the text keeps it.
    std::ifstream in(folder.log());
    std::string second;
    // Read twice on purpose: the first line is WIN_LEVEL_3, and the second overwrites it with the
    // ad impression examined below.
    std::getline(in, second);
    std::getline(in, second);
    EXPECT_LT(second.find("\"time\""), second.find("\"session\""));
    EXPECT_LT(second.find("\"session\""), second.find("\"name\""));
    EXPECT_LT(second.find("\"name\""), second.find("\"params\""));
    EXPECT_NE(second.find(R"("params":{"ad_platform":"house","ad_source":"house","ad_unit_name":"banner",)"
                          R"("ad_format":"house_banner","currency":"USD","value":0.0004})"),
              std::string::npos)
        << second;
    EXPECT_EQ(lines[0]["name"], "WIN_LEVEL_3");
    EXPECT_TRUE(lines[0]["params"].empty());
    EXPECT_EQ(lines[0]["session"], service->sessionId());
    // Sequence numbers rise by one per event within a session, so a gap would reveal a lost line.
    EXPECT_EQ(lines[1]["seq"], lines[0]["seq"].get<int>() + 1);
    EXPECT_TRUE(lines[0]["time"].get<std::string>().ends_with("Z"));

    service->SetAnalyticsCollectionEnabled(false);
    sb::AnalyticsEvents::LogLevelEvent("LOSE_LEVEL_3");
    EXPECT_EQ(ReadLines(folder.log()).size(), 2u) << "collection off records nothing";
    // The registered service is static state; clearing it keeps later tests from finding this one.
    sb::AnalyticsEvents::SetService({});
}

TEST(AnalyticsServiceTest, QueueSurvivesARestartAndReachesTheCollectorOnceUp) {
    Folder folder;
    // The collector's address, while nothing listens there yet.
    int port = 0;
    {
        // The temporary server lives only until the end of this statement. That yields a port
        // number where nothing answers, which the real collector takes over later in the test.
        port = TinyHttpServer([](const auto&) { return TinyHttpServer::Response{}; }).port();
    }
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/collect";
    eng::LogCapture log;
    {
        LocalAnalytics first(folder.path, Collector(url));
        for (const char* name : {"START_LEVEL_1", "PLAY_LEVEL_1", "WIN_LEVEL_1"}) first.LogEvent(name, {});
        ASSERT_TRUE(WaitFor([&] { return log.Contains("analytics: upload of"); }, 5, [&] { first.Poll(); }));
        // A failed connection must not move the delivered position, otherwise the next run would
        // skip these three events.
        EXPECT_EQ(first.uploader()->deliveredOffset(), 0u);
    }
    // The run died in the middle of writing an event.
    std::ofstream(folder.log(), std::ios::app) << R"({"time":"2024-01-01T00:0)";

    TinyHttpServer collector([](const auto&) { return TinyHttpServer::Response{}; }, port);
    {
        LocalAnalytics second(folder.path, Collector(url));
        // This event follows the torn line directly. It must start on a line of its own, or it
        // would be lost together with the fragment.
        second.LogEvent("PLAY_LEVEL_2", {});
        // Waits for the uploader to take the collector's answer too: a run that ends with a batch still in
        // flight sends it again next time, by design.
        ASSERT_TRUE(WaitFor([&] { return Delivered(collector).size() >= 4 && AllDelivered(second, folder); },
                            10, [&] { second.Poll(); }));
        EXPECT_TRUE(
            WaitFor([&] { return log.Contains("skipped 1 damaged line"); }, 2, [&] { second.Poll(); }));
    }
    {
        // A third start shows that the delivered position was stored: if the run began from offset
        // 0 again, the first four events would arrive twice and the list below would be longer
        // than five.
        LocalAnalytics third(folder.path, Collector(url));
        third.LogEvent("PLAY_LEVEL_3", {});
        ASSERT_TRUE(WaitFor([&] { return Delivered(collector).size() >= 5 && AllDelivered(third, folder); },
                            10, [&] { third.Poll(); }));
    }
    std::vector<std::string> names;
    // Session and sequence number together identify an event across runs, so five distinct pairs
    // for five deliveries rule out repeats that the names alone might not show.
    std::set<std::pair<std::string, int>> ids;
    for (const json& e : Delivered(collector)) {
        names.push_back(e["name"].get<std::string>());
        ids.insert({e["session"].get<std::string>(), e["seq"].get<int>()});
    }
    EXPECT_EQ(names, (std::vector<std::string>{"START_LEVEL_1", "PLAY_LEVEL_1", "WIN_LEVEL_1", "PLAY_LEVEL_2",
                                               "PLAY_LEVEL_3"}))
        << "every event once, in order, nothing sent twice";
    EXPECT_EQ(ids.size(), 5u);
    for (const auto& r : collector.requests()) {
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.path, "/collect");
        EXPECT_EQ(r.headers.at("content-type"), "application/json");
    }
}

TEST(AnalyticsServiceTest, CollectorErrorsAreRetriedAndRefusalsSkipped) {
    Folder folder;
    // Atomic, so the handler can count on whichever thread the server calls it.
    std::atomic<int> calls{0};
    // 500 first, then a refusal of the next batch, then everything is taken.
    TinyHttpServer collector([&](const TinyHttpServer::Request&) {
        const int n = calls++;
        TinyHttpServer::Response r;
        // Request 0 gets 500, request 1 gets 400 and later ones 200. With one event per batch that
        // means A, A again, then B.
        r.status = n == 0 ? 500 : n == 1 ? 400 : 200;
        return r;
    });
    auto settings = Collector(collector.url("/collect"));
    // One event per batch ties each request to a single event, so looking at element 0 of a body
    // is enough.
    settings.batchSize = 1;
    eng::LogCapture log;
    LocalAnalytics service(folder.path, settings);
    service.LogEvent("A", {});
    service.LogEvent("B", {});
    ASSERT_TRUE(WaitFor([&] { return collector.requestCount() >= 3; }, 10, [&] { service.Poll(); }));
    service.Poll();
    const std::vector<TinyHttpServer::Request> requests = collector.requests();
    EXPECT_EQ(json::parse(requests[0].body)[0]["name"], "A");
    EXPECT_EQ(json::parse(requests[1].body)[0]["name"], "A") << "a server error keeps the batch";
    EXPECT_EQ(json::parse(requests[2].body)[0]["name"], "B") << "a refused batch is not sent again";
    // The announced wait of 1 s stays within the maxBackoffSeconds of 1 set in Collector.
    EXPECT_TRUE(log.Contains("analytics: upload of 1 event(s) failed (HTTP 500); next try in 1 s"));
    EXPECT_TRUE(log.Contains("analytics: the collector refused 1 event(s) as malformed (HTTP 400)"));
    EXPECT_EQ(ReadLines(folder.log()).size(), 2u) << "the local log keeps both";
}

TEST(AnalyticsServiceTest, RefusedBatchesStayQueuedAndOnlyAMalformedOneIsSetAside) {
    Folder folder;
    // A wrong address, a missing or expired token, a batch too large, then a batch the collector calls
    // malformed, then it takes everything.
    const std::vector<int> answers = {404, 401, 403, 413, 400};
    std::atomic<int> calls{0};
    TinyHttpServer collector([&](const TinyHttpServer::Request&) {
        const size_t n = static_cast<size_t>(calls++);
        TinyHttpServer::Response r;
        // Requests 0 to 3 get the statuses that keep the batch, request 4 gets the 400 that gives
        // it up, and from request 5 on everything is accepted. A is therefore sent five times and
        // B once, the six requests awaited below.
        r.status = n < answers.size() ? answers[n] : 200;
        return r;
    });
    auto settings = Collector(collector.url("/collect"));
    settings.batchSize = 1;
    settings.maxBackoffSeconds = 0.05f;  // keeps the retries quick
    eng::LogCapture log;
    LocalAnalytics service(folder.path, settings);
    service.LogEvent("A", {});
    service.LogEvent("B", {});
    ASSERT_TRUE(WaitFor([&] { return collector.requestCount() >= 6; }, 10, [&] { service.Poll(); }));
    service.Poll();

    std::vector<std::string> sent;
    for (const auto& r : collector.requests())
        sent.push_back(json::parse(r.body)[0]["name"].get<std::string>());
    EXPECT_EQ(sent, (std::vector<std::string>{"A", "A", "A", "A", "A", "B"}))
        << "every refusal but a malformed batch keeps the batch for a later try";
    for (int status : {404, 401, 403, 413})
        EXPECT_TRUE(
            log.Contains("analytics: upload of 1 event(s) failed (HTTP " + std::to_string(status) + ")"))
            << status;
    const std::string aside = folder.path + "/analytics/events.refused.jsonl";
    EXPECT_TRUE(log.Contains(
        "analytics: the collector refused 1 event(s) as malformed (HTTP 400); set aside in " + aside));
    // Only the event answered with 400 may be here. The four earlier refusals of the same event
    // must not have added copies.
    const std::vector<json> setAside = ReadLines(aside);
    ASSERT_EQ(setAside.size(), 1u);
    EXPECT_EQ(setAside[0]["name"], "A");
    EXPECT_EQ(ReadLines(folder.log()).size(), 2u) << "the local log keeps both";
}

TEST(AnalyticsServiceTest, ServicesInitStartsAnalyticsAndTheSocialSdk) {
    testing_support::TestEngine test("services-init");
    sb::ServiceConfig config;
    // With no collector address the test needs no server, and events can be checked in the local
    // log alone.
    config.analytics = Collector("");
    sb::ServicesInit* init = nullptr;
    eng::LogCapture log;
    test.LoadScene("init", [&](eng::Scene& s) { init = &sb::ServicesInit::Create(s, config); });
    test.Frame();
    ASSERT_NE(init->analytics, nullptr);
    EXPECT_EQ(sb::AnalyticsEvents::Service(), init->analytics);
    // The cast is unchecked and relies on ServicesInit having created a LocalAnalytics; the null
    // check above has to come first.
    EXPECT_TRUE(static_cast<LocalAnalytics&>(*init->analytics).collectionEnabled());
    EXPECT_TRUE(log.Contains("social: app activated"));
    EXPECT_FALSE(log.Contains("could not resolve"));

    auto& social = static_cast<sb::LocalSocial&>(*init->social);
    // Hiding the game has to set the time scale to 0 and showing it again has to bring back 1, or
    // the game would stay frozen after the overlay closes.
    social.SetGameShown(false);
    EXPECT_FLOAT_EQ(test.engine->time().timeScale(), 0.0f) << "the overlay stops the game";
    social.SetGameShown(true);
    EXPECT_FLOAT_EQ(test.engine->time().timeScale(), 1.0f);

    sb::AnalyticsEvents::LogLevelEvent("BTN_TRYAGAIN_2");
    EXPECT_EQ(ReadLines(test.dataDir + "/analytics/events.jsonl").back()["name"], "BTN_TRYAGAIN_2");
    // Unloading the scene ends the services created in it, so init must not be used past this
    // point.
    test.engine->scenes().UnloadAll();
    EXPECT_EQ(sb::AnalyticsEvents::Service(), nullptr) << "disconnected when the service goes";
}

TEST(AnalyticsServiceTest, AMalformedAnalyticsSettingTurnsOnlyTheUploadOff) {
    testing_support::TestEngine test("services-init-bad");
    std::filesystem::create_directories(test.dataDir + "/config");
    // A batch size of 0 is the invalid value here; the address is well formed. The file has to be
    // complete before Load reads it, which the temporary stream ensures by closing at the end of
    // the statement.
    std::ofstream(test.dataDir + "/config/services.json")
        << R"({"analytics": {"collectorUrl": "http://127.0.0.1:9/collect", "batchSize": 0}})";
    eng::LogCapture log;
    const sb::ServiceConfig config = sb::ServiceConfig::Load(SWITCHBACK_RESOURCES, test.dataDir);
    EXPECT_FALSE(config.analytics) << "the settings are not used";
    EXPECT_TRUE(log.Contains("analytics upload switched off; events stay in the local log"));
    sb::ServicesInit* init = nullptr;
    test.LoadScene("init", [&](eng::Scene& s) { init = &sb::ServicesInit::Create(s, config); });
    test.Frame();
    ASSERT_NE(init->analytics, nullptr) << "the local event log still runs";
    // No uploader exists although the file names a collector: the analytics settings are dropped
    // as a whole, not just the bad field.
    EXPECT_EQ(static_cast<LocalAnalytics&>(*init->analytics).uploader(), nullptr);
    sb::AnalyticsEvents::LogLevelEvent("WIN_LEVEL_2");
    EXPECT_EQ(ReadLines(test.dataDir + "/analytics/events.jsonl").back()["name"], "WIN_LEVEL_2");
    test.engine->scenes().UnloadAll();
}

namespace {

// An event line as the log holds it, padded to about `bytes`.
std::string FakeLine(const std::string& name, size_t bytes) {
    // The other fields and punctuation take roughly 100 bytes, so a request for 1000 pads with 900
    // characters. At 100 or less the padding is a single character, which also keeps the unsigned
    // subtraction from wrapping around.
    json e = {{"time", "2024-01-01T00:00:00.000Z"},
              {"session", "old"},
              {"seq", 1},
              {"name", name},
              {"params", {{"pad", std::string(bytes > 100 ? bytes - 100 : 1, 'x')}}}};
    return e.dump() + "\n";
}

// Writes `count` lines of about `bytes` each, named prefix + index.
void FakeLog(const std::string& path, const std::string& prefix, int count, size_t bytes) {
    // Truncating replaces whatever log was there, and binary mode keeps each newline at one byte
    // so the sizes match on every platform.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < count; ++i) out << FakeLine(prefix + std::to_string(i), bytes);
}

}  // namespace

TEST(AnalyticsServiceTest, OlderLogsAreNeverReplacedAndTheFolderKeepsUnderItsCap) {
    Folder folder;
    const std::string dir = folder.path + "/analytics";
    std::filesystem::create_directories(dir);
    // A log past the rotation size beside an older one: it moves to the next number.
    FakeLog(dir + "/events.1.jsonl", "first", 10, 1000);
    // 8700 lines of about 1000 bytes make some 8.7 million bytes. As events.1 is taken, this log
    // has to become events.2 and leave events.1 untouched.
    FakeLog(folder.log(), "second", 8700, 1000);
    auto settings = Collector("");
    {
        LocalAnalytics service(folder.path, settings);
        EXPECT_EQ(ReadLines(dir + "/events.1.jsonl").front()["name"], "first0");
        EXPECT_EQ(ReadLines(dir + "/events.2.jsonl").front()["name"], "second0");
        EXPECT_TRUE(ReadLines(folder.log()).empty());
    }

    // Over the cap (1 MB here): the oldest logs go first, with one line, and the count is kept.
    FakeLog(dir + "/events.1.jsonl", "first", 400, 1000);
    FakeLog(dir + "/events.2.jsonl", "second", 400, 1000);
    // The three logs now hold about 400,000, 400,000 and 300,000 bytes, together more than the
    // 1,048,576 allowed. Removing events.1 alone brings the folder to about 700,000, so exactly
    // its 400 events are lost.
    FakeLog(folder.log(), "third", 300, 1000);
    settings.maxFolderMegabytes = 1;
    // Capturing starts only now, so messages from the first service don't disturb the check for
    // exactly one line.
    eng::LogCapture log;
    LocalAnalytics service(folder.path, settings);
    EXPECT_FALSE(std::filesystem::exists(dir + "/events.1.jsonl"));
    EXPECT_TRUE(std::filesystem::exists(dir + "/events.2.jsonl"));
    EXPECT_LE(service.folderBytes(), 1u << 20);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "analytics: " + dir +
                                  " reached its cap of 1 MB; removed 1 older log(s), dropped 400 undelivered "
                                  "event(s), the oldest first");
    // The count lies in a file of its own, in the format ReadCursor understands, so the loss is
    // remembered even if the run ends before it is reported.
    EXPECT_EQ(sb::EventUploader::ReadCursor(dir + "/dropped.count"), 400u);

    // Without a collector the local log is all there is: the loss goes into it at once.
    service.Poll();
    const json last = ReadLines(folder.log()).back();
    EXPECT_EQ(last["name"], "ANALYTICS_EVENTS_DROPPED");
    EXPECT_EQ(last["params"]["count"], 400);
    // Once the loss is an event in the log the count file has to go, or the same 400 would be
    // reported again.
    EXPECT_FALSE(std::filesystem::exists(dir + "/dropped.count"));

    // Events logged past the cap drop the oldest of the log itself, whole lines only.
    log.Clear();
    // The folder starts near 700,000 bytes, so events are added until a drop takes it to 600,000
    // or less, or until 20,000 have been written. The larger events of the next loop then continue
    // until a message is present.
    for (int i = 0; service.folderBytes() > 600000 && i < 20000; ++i) service.LogEvent("PLAY_LEVEL_1", {});
    while (log.Lines().empty()) service.LogEvent("PLAY_LEVEL_1", {{"pad", std::string(1000, 'y')}});
    EXPECT_NE(log.Lines()[0].find("reached its cap of 1 MB; removed 1 older log(s), dropped "),
              std::string::npos)
        << log.Lines()[0];
    const std::vector<json> lines = ReadLines(folder.log());
    // A line cut by the trimming would fail to parse and show up as a discarded value instead of
    // an object.
    for (const json& e : lines) ASSERT_TRUE(e.is_object()) << "a line cut in two";
    EXPECT_LE(service.folderBytes(), 1u << 20);
}

TEST(AnalyticsServiceTest, EventsDroppedWhileTheCollectorIsAwayAreReportedOnceItTakesEventsAgain) {
    Folder folder;
    int port = 0;
    {
        port = TinyHttpServer([](const auto&) { return TinyHttpServer::Response{}; }).port();
    }
    const std::string dir = folder.path + "/analytics";
    std::filesystem::create_directories(dir);
    // About 1.1 million bytes in the current log alone. With no older log to delete, the service
    // has to trim the front of this one, which is why the message expected below mentions no
    // removed logs.
    FakeLog(folder.log(), "queued", 1100, 1000);  // over a 1 MB cap, none delivered
    auto settings = Collector("http://127.0.0.1:" + std::to_string(port) + "/collect");
    settings.maxFolderMegabytes = 1;
    settings.batchSize = 50;
    eng::LogCapture log;
    {
        LocalAnalytics service(folder.path, settings);
        EXPECT_TRUE(log.Contains("analytics: " + dir + " reached its cap of 1 MB; dropped "));
        const std::vector<json> kept = ReadLines(folder.log());
        ASSERT_FALSE(kept.empty());
        // Strips the six letters of "queued". Numbering starts at 0, so the index of the first
        // line kept equals the number dropped: if queued60 is first, then 0 to 59 are gone and the
        // count must be 60.
        const int firstKept = std::stoi(kept.front()["name"].get<std::string>().substr(6));
        EXPECT_EQ(kept.back()["name"], "queued1099") << "the newest stay";
        EXPECT_EQ(sb::EventUploader::ReadCursor(dir + "/dropped.count"), static_cast<uint64_t>(firstKept));
        service.Poll();
        EXPECT_NE(ReadLines(folder.log()).back()["name"], "ANALYTICS_EVENTS_DROPPED")
            << "not reported while nothing is delivered";
    }
    // Listens on the port the settings already point to, and is up before the second service
    // starts. That service learns of the earlier loss only from the folder.
    TinyHttpServer collector([](const auto&) { return TinyHttpServer::Response{}; }, port);
    LocalAnalytics service(folder.path, settings);
    ASSERT_TRUE(WaitFor(
        [&] {
            for (const json& e : Delivered(collector))
                if (e["name"] == "ANALYTICS_EVENTS_DROPPED") return true;
            return false;
        },
        10, [&] { service.Poll(); }));
    // The report has arrived, so the stored count must be gone and a later start has nothing left
    // to repeat.
    EXPECT_FALSE(std::filesystem::exists(dir + "/dropped.count"));
}

// The log is read on only as far as a batch needs: events longer than one read go out whole, and a line
// longer than the most a batch reads is skipped without holding up the ones after it.
TEST(AnalyticsServiceTest, LongEventsGoOutWholeAndAnOverlongLineIsSkipped) {
    Folder folder;
    std::filesystem::create_directories(folder.path + "/analytics");
    // Two and a half read steps, so a single read can't hold the line and the uploader has to join
    // several. Multiplying before dividing keeps the half step in integer arithmetic.
    const size_t longBytes = sb::EventUploader::kReadStepBytes * 5 / 2;
    {
        std::ofstream out(folder.log(), std::ios::binary);
        // The overlong line sits between two valid ones: long0 shows that reading works up to it,
        // long1 that reading finds the next line start after it.
        out << FakeLine("long0", longBytes) << std::string(sb::EventUploader::kMaxReadBytes + 10, 'z') << "\n"
            << FakeLine("long1", longBytes);
    }
    TinyHttpServer collector([](const auto&) { return TinyHttpServer::Response{}; });
    eng::LogCapture log;
    LocalAnalytics service(folder.path, Collector(collector.url("/collect")));
    service.LogEvent("AFTER", {});
    ASSERT_TRUE(WaitFor([&] { return Delivered(collector).size() >= 3; }, 10, [&] { service.Poll(); }));
    const std::vector<json> events = Delivered(collector);
    // The wait accepts three or more; this demands exactly three, so neither a repeat nor a piece
    // of the overlong line was sent.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["name"], "long0");
    // FakeLine pads with the requested size minus 100, so a full-length pad proves that nothing
    // was cut where two reads meet.
    EXPECT_EQ(events[0]["params"]["pad"].get<std::string>().size(), longBytes - 100);
    EXPECT_EQ(events[1]["name"], "long1");
    EXPECT_EQ(events[2]["name"], "AFTER");
    // However many reads it takes to get past it, the overlong line counts as one damaged line.
    EXPECT_TRUE(log.Contains("analytics: skipped 1 damaged line(s) of the event log"));
}

/*
 * Runs the attribution manager inside a real engine and judges it only by the lines it logs. A
 * launch builds an engine on a data folder, creates the manager while a scene loads, steps a few
 * frames and returns the captured log. Launches that share a folder act as restarts of one
 * install, so the folder on disk is the only state carried between them. The callbacks are also
 * called directly with hand-filled records to pin the exact text and order of their output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/scene/Scene.h"
#include "game/services/AttributionManager.h"
#include "game/services/LocalAttribution.h"
#include "game/services/ServiceConfig.h"
#include "support/TestEngine.h"

using sb::AttributionManager;
using sb::AttributionService;

namespace {

constexpr const char* kToken = "k3y0f12chars";

// One launch of the app on the data folder `dataDir`: the manager starts and its callbacks arrive.
std::vector<std::string> Launch(const std::string& dataDir) {
    eng::EngineOptions o;
    o.dataPath = dataDir;
    eng::Engine engine(o);
    engine.scenes().Register("launch", [](eng::Scene& s) {
        sb::ServiceConfig config;
        config.attribution = sb::ServiceConfig::Attribution{kToken};
        AttributionManager::Create(s, config);
    });
    // Capture has to begin before LoadScene, because the manager is created during the load and
    // its first lines would otherwise be missed.
    eng::LogCapture log;
    engine.scenes().LoadScene("launch");
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60.0f);
    return log.Lines();
}

// Compares whole lines, not substrings: a search for "Campaign: " matches only a line whose value
// is empty.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    for (const auto& l : lines)
        if (l == line) return true;
    return false;
}

}  // namespace

TEST(AttributionTest, AttributionOncePerInstallAndASessionPerLaunch) {
    const std::string dir = testing_support::FreshTempDir("attribution");
    const std::vector<std::string> first = Launch(dir);
    // The first engine is already destroyed here, so whatever the second launch knows about the
    // install comes from the folder, which must not be removed earlier.
    const std::vector<std::string> second = Launch(dir);
    std::filesystem::remove_all(dir);

    EXPECT_TRUE(Has(first, "Attribution changed!"));
    EXPECT_TRUE(Has(first, "Tracker name: Organic"));
    EXPECT_TRUE(Has(first, "Network: Organic"));
    EXPECT_FALSE(Has(first, "Campaign: ")) << "absent fields print nothing";
    EXPECT_TRUE(Has(first, "Session tracked successfully!"));
    EXPECT_TRUE(Has(first, "Message: Session tracked"));
    EXPECT_TRUE(Has(first, "[Attribution]: Info: started in the production environment"));

    EXPECT_FALSE(Has(second, "Attribution changed!")) << "the install is attributed once";
    EXPECT_TRUE(Has(second, "Session tracked successfully!"));
    std::string adidFirst, adidSecond;
    // The two launches are searched for differently cased prefixes, each six characters long. If
    // neither line were printed, both strings would stay empty and compare equal, so the length
    // check is what gives the comparison its meaning.
    for (const auto& l : first)
        if (l.rfind("ADID: ", 0) == 0) adidFirst = l.substr(6);
    for (const auto& l : second)
        if (l.rfind("Adid: ", 0) == 0) adidSecond = l.substr(6);
    EXPECT_EQ(adidFirst.size(), 32u);
    EXPECT_EQ(adidFirst, adidSecond) << "the same device across launches";
    EXPECT_TRUE(Has(second, R"(JsonResponse: {"adid":")" + adidFirst + R"(","session_count":2})"));

    for (const auto* lines : {&first, &second})
        for (const auto& l : *lines)
            EXPECT_EQ(l.find(kToken), std::string::npos) << "the token is never logged";
}

TEST(AttributionTest, CallbacksPrintOneLinePerPresentField) {
    eng::LogCapture log;
    AttributionService::EventFailure failure;
    failure.message = "rejected";
    failure.eventToken = "abc123";
    failure.willRetry = true;
    AttributionManager::EventFailureCallback(failure);
    AttributionService::SessionFailure session;
    session.timestamp = "2024-01-01T00:00:00Z";
    AttributionManager::SessionFailureCallback(session);
    AttributionManager::DeferredDeeplinkCallback(std::nullopt);
    AttributionManager::DeferredDeeplinkCallback(std::string("switchback://level/4"));
    // Comparing the whole vector also fails on extra or reordered lines. Unset texts give no line,
    // while WillRetry is printed even when false.
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  "Event tracking failed!", "Message: rejected", "EventToken: abc123", "WillRetry: True",
                  "Session tracking failed!", "Timestamp: 2024-01-01T00:00:00Z", "WillRetry: False",
                  "Deferred deeplink reported!", "Deeplink URL is null!", "Deferred deeplink reported!",
                  "Deeplink URL: switchback://level/4"}));
}

TEST(AttributionTest, AnUnwritableInstallRecordReportsAFailedSession) {
    const std::string dir = testing_support::FreshTempDir("attribution-ro");
    // A file where the record's folder should be.
    { std::ofstream(dir + "/attribution") << "not a folder"; }
    // The plain file blocks creation of a folder with the same name, which holds even for a user
    // whom permission bits would not stop.
    const std::vector<std::string> lines = Launch(dir);
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(Has(lines, "Session tracking failed!"));
    EXPECT_TRUE(Has(lines, "WillRetry: False"));
    EXPECT_FALSE(Has(lines, "Attribution changed!"));
}

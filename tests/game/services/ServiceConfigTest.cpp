/*
 * Loads the service settings from the build's resources plus an optional overlay in a data folder,
 * and checks which services end up on. The overlay replaces single fields, and the merged result
 * is validated section by section: a bad field switches off its own service, while a file that
 * cannot be read or parsed switches off all of them. Each failure must give exactly one log line
 * that names the file at fault and keeps the offending key or token out of the log. The last test
 * starts a race with broken ad settings to show that the game copes without an ad SDK.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "game/services/ManagerAds.h"
#include "game/services/RunInter.h"
#include "game/services/ServiceConfig.h"
#include "support/RaceFixture.h"
#include "support/TestEngine.h"

using sb::ServiceConfig;

namespace {

// A data folder whose config/services.json holds `overlay` (none when empty).
struct DataFolder {
    // With an empty overlay not even the config folder is created, so Load sees a data folder
    // without settings. Otherwise the temporary stream closes at the end of its statement, and the
    // file is complete before any Load.
    explicit DataFolder(const std::string& overlay = "") : path(testing_support::FreshTempDir("svc-config")) {
        if (overlay.empty()) return;
        std::filesystem::create_directories(path + "/config");
        std::ofstream(overlayPath()) << overlay;
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string overlayPath() const { return path + "/config/services.json"; }
    ServiceConfig Load() const { return ServiceConfig::Load(SWITCHBACK_RESOURCES, path); }
    std::string path;
};

// Keeps only lines that start with the loader's prefix, so unrelated log output cannot upset the
// counts of errors.
std::vector<std::string> Errors(const eng::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& l : log.Lines())
        if (l.rfind("services config: ", 0) == 0) out.push_back(l);
    return out;
}

// Any name other than the four tested here falls through to remoteConfig, so a misspelt service
// name would quietly check the wrong section.
bool IsOn(const ServiceConfig& c, const std::string& service) {
    if (service == "ads") return c.ads.has_value();
    if (service == "appOpen") return c.appOpen.has_value();
    if (service == "attribution") return c.attribution.has_value();
    if (service == "analytics") return c.analytics.has_value();
    return c.remoteConfig.has_value();
}

}  // namespace

TEST(ServiceConfigTest, TheBuildsSettingsTurnEveryServiceOn) {
    DataFolder folder;
    eng::LogCapture log;
    const ServiceConfig c = folder.Load();
    EXPECT_TRUE(Errors(log).empty());
    for (const char* s : {"ads", "appOpen", "attribution", "analytics", "remoteConfig"})
        EXPECT_TRUE(IsOn(c, s)) << s;
    // Only the lengths of the key and token are checked, so their values can change in the build's
    // settings without touching this test.
    EXPECT_EQ(c.ads->appKeyAndroid.size(), 8u);
    EXPECT_EQ(c.ads->appKeyTest, c.ads->appKeyAndroid) << "the test key is the build's Android key";
    EXPECT_EQ(c.attribution->appToken.size(), 12u);
    EXPECT_TRUE(c.remoteConfig->url.empty()) << "a test build ships without network addresses";
    EXPECT_TRUE(c.analytics->collectorUrl.empty());
}

TEST(ServiceConfigTest, TheDataFolderOverridesFieldByField) {
    DataFolder folder(R"({"ads": {"appKeyAndroid": "00ff00ff", "fillRate": 0.25},
                          "remoteConfig": {"url": "https://config.example.org/switchback.json"}})");
    // Loaded from a folder without an overlay, this is the build's plain configuration, against
    // which untouched fields are compared. Its temporary folder is gone once the statement ends.
    const ServiceConfig build = DataFolder().Load();
    const ServiceConfig c = folder.Load();
    ASSERT_TRUE(c.ads && c.remoteConfig);
    EXPECT_EQ(c.ads->appKeyAndroid, "00ff00ff");
    EXPECT_FLOAT_EQ(c.ads->house.fillRate, 0.25f);
    EXPECT_EQ(c.ads->appKeyIOS, build.ads->appKeyIOS) << "fields not overridden come from the build";
    // The overlay sets the Android key to 00ff00ff, yet the test key must still equal the build's
    // Android key. Deriving it after the merge would break this.
    EXPECT_EQ(c.ads->appKeyTest, build.ads->appKeyAndroid) << "the test key stays the build's";
    EXPECT_EQ(c.remoteConfig->url, "https://config.example.org/switchback.json");
    EXPECT_FLOAT_EQ(c.remoteConfig->timeoutSeconds, build.remoteConfig->timeoutSeconds);
}

TEST(ServiceConfigTest, AMissingOrMalformedFieldTurnsItsServiceOffWithOneLine) {
    struct Case {
        const char* overlay;
        const char* service;
        const char* line;    // after "services config: <overlay file>: "
        const char* secret;  // a value that must not reach the log
    };
    // Each overlay spoils one field or section and leaves the rest to the build's file, so one
    // service goes off and one line is logged. Type is checked as well as content: 12345678 has
    // eight valid digits but is refused because it is a number, not a text. Range messages quote
    // the value, as in 1.5 outside 0..1, whereas messages about keys and tokens must not.
    const std::vector<Case> cases = {
        {R"({"ads": {"appKeyAndroid": "12345"}})", "ads",
         "ads.appKeyAndroid: must be 8 hexadecimal digits; ads switched off", "12345"},
        {R"({"ads": {"appKeyIOS": "zz00zz00"}})", "ads",
         "ads.appKeyIOS: must be 8 hexadecimal digits; ads switched off", "zz00zz00"},
        {R"({"ads": {"appKeyAndroid": 12345678}})", "ads",
         "ads.appKeyAndroid: must be 8 hexadecimal digits; ads switched off", "12345678"},
        {R"({"ads": {"enableTestMode": "yes"}})", "ads",
         "ads.enableTestMode: must be true or false; ads switched off", ""},
        {R"({"ads": {"fillRate": 1.5}})", "ads", "ads.fillRate: 1.5 is outside 0..1; ads switched off", ""},
        {R"({"ads": {"loadSeconds": "5e1b07c3"}})", "ads",
         "ads.loadSeconds: must be a number; ads switched off", "5e1b07c3"},
        {R"({"appOpen": {"appOpenAdUnitID": ""}})", "appOpen",
         "appOpen.appOpenAdUnitID: must be a text of 1 to 256 characters; app-open ads switched off", ""},
        {R"({"attribution": {"appToken": "ABCDEF123456"}})", "attribution",
         "attribution.appToken: must be 12 lowercase letters and digits; attribution switched off",
         "ABCDEF123456"},
        {R"({"attribution": {"appToken": null}})", "attribution",
         "attribution.appToken: must be 12 lowercase letters and digits; attribution switched off", ""},
        {R"({"analytics": {"collectorUrl": "ftp://example.org"}})", "analytics",
         "analytics.collectorUrl: must be \"\" or an http:// or https:// address; analytics upload switched "
         "off; "
         "events stay in the local log",
         ""},
        {R"({"analytics": {"batchSize": 0}})", "analytics",
         "analytics.batchSize: 0 is outside 1..1000; analytics upload switched off; events stay in the local "
         "log",
         ""},
        {R"({"analytics": {"batchSize": 2.5}})", "analytics",
         "analytics.batchSize: must be a whole number; analytics upload switched off; events stay in the "
         "local log",
         ""},
        {R"({"analytics": {"maxFolderMegabytes": 0}})", "analytics",
         "analytics.maxFolderMegabytes: 0 is outside 1..4096; analytics upload switched off; "
         "events stay in the local log",
         ""},
        {R"({"remoteConfig": {"timeoutSeconds": -1}})", "remoteConfig",
         "remoteConfig.timeoutSeconds: -1 is outside 0.1..120; remote configuration switched off", ""},
        {R"({"remoteConfig": 5})", "remoteConfig",
         "remoteConfig: must be an object; remote configuration switched off", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overlay);
        DataFolder folder(c.overlay);
        eng::LogCapture log;
        const ServiceConfig config = folder.Load();
        // Checks both directions at once: for an "ads" case ads must be off and the other four
        // must be on.
        for (const char* s : {"ads", "appOpen", "attribution", "analytics", "remoteConfig"})
            EXPECT_EQ(IsOn(config, s), std::string(s) != c.service) << s;
        const std::vector<std::string> errors = Errors(log);
        // Stops the test here if the count is wrong, because the next line reads the first
        // element.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], "services config: " + folder.overlayPath() + ": " + c.line);
        // An empty secret means the case has no value to hide. Searching for an empty text would
        // succeed at position 0 and fail the check.
        if (*c.secret) {
            EXPECT_EQ(errors[0].find(c.secret), std::string::npos) << errors[0];
        }
    }

    // A field or a section missing from both files names the build's file; the folder cap may be left out.
    auto loadWithout = [](const DataFolder& folder, const std::string& name) {
        // Copies the build's settings into a private resources folder with one key renamed, then
        // loads from there. The folder has no overlay, so nothing can supply the missing field.
        const std::string build = std::string(SWITCHBACK_RESOURCES) + "/" + ServiceConfig::kFile;
        std::filesystem::create_directories(folder.path + "/res/config");
        std::ifstream in(build);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string quoted = "\"" + name + "\"";
        // The quotes keep the name from matching inside a longer key, and only the first
        // occurrence is renamed. If the name is absent, find returns npos and replace throws, so
        // the build's file must contain it.
        text.replace(text.find(quoted), quoted.size(), "\"renamed\"");
        std::ofstream(folder.path + "/res/config/services.json") << text;
        return ServiceConfig::Load(folder.path + "/res", folder.path);
    };
    {
        DataFolder folder;
        eng::LogCapture log;
        const ServiceConfig c = loadWithout(folder, "maxFolderMegabytes");
        EXPECT_TRUE(Errors(log).empty());
        ASSERT_TRUE(c.analytics) << "the upload stays on";
        // 32 is the default that applies when neither file gives a cap. The renamed key itself
        // must not be reported, as the empty error list above shows.
        EXPECT_EQ(c.analytics->maxFolderMegabytes, 32);
    }
    // The first name removes one field, the second the whole section. The log line must name
    // whichever is missing: "attribution.appToken" or "attribution".
    for (const char* name : {"appToken", "attribution"}) {
        SCOPED_TRACE(name);
        DataFolder folder;
        eng::LogCapture log;
        const ServiceConfig c = loadWithout(folder, name);
        EXPECT_FALSE(c.attribution);
        EXPECT_TRUE(c.ads) << "the other sections stay on";
        ASSERT_EQ(Errors(log).size(), 1u);
        EXPECT_EQ(Errors(log)[0],
                  "services config: " + folder.path + "/res/config/services.json: " +
                      (std::string(name) == "appToken" ? "attribution.appToken" : "attribution") +
                      ": is missing; attribution switched off");
    }
}

TEST(ServiceConfigTest, AnUnreadableFileTurnsEveryServiceOff) {
    struct Case {
        const char* overlay;
        const char* line;  // after "services config: <overlay file>: "
    };
    // The text {"ads": with its trailing space is eight characters long, so the parser meets the
    // end of input at column 9. An empty line means that only the start of the message is checked,
    // since its position and wording are left open.
    const std::vector<Case> cases = {
        {"{\"ads\": ",
         "not valid JSON at line 1, column 9: syntax error while parsing value - unexpected end of "
         "input; expected '[', '{', or a literal; every service is off"},
        {"[1, 2]", "must hold a JSON object; every service is off"},
        // The parser's own words would quote the key it stopped in.
        {R"({"ads": {"appKeyAndroid": "5e1b07c3)", ""},
        // The format takes no comments.
        {"// settings\n{}", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overlay);
        DataFolder folder(c.overlay);
        eng::LogCapture log;
        const ServiceConfig config = folder.Load();
        for (const char* s : {"ads", "appOpen", "attribution", "analytics", "remoteConfig"})
            EXPECT_FALSE(IsOn(config, s));
        const std::vector<std::string> errors = Errors(log);
        ASSERT_EQ(errors.size(), 1u);
        const std::string start = "services config: " + folder.overlayPath() + ": ";
        if (*c.line) {
            EXPECT_EQ(errors[0], start + c.line);
        } else {
            EXPECT_EQ(errors[0].rfind(start + "not valid JSON at line ", 0), 0u) << errors[0];
        }
        // Applied to every case, though only the overlay with the cut-off key contains this value.
        // It guards against passing the parser's own message through to the log.
        EXPECT_EQ(errors[0].find("5e1b07c3"), std::string::npos) << errors[0];
    }
    // An absent overlay is accepted, as the first test shows, but an absent build file is not:
    // there is nothing to fall back on, so every service goes off.
    eng::LogCapture log;
    EXPECT_FALSE(ServiceConfig::Load("/nonexistent/resources", "").ads);
    EXPECT_TRUE(
        log.Contains("services config: /nonexistent/resources/config/services.json: cannot be read; every "
                     "service is off"));
}

TEST(ServiceConfigTest, TheGameRunsWithAdsOff) {
    testing_support::RaceFixture race("ads-off");
    std::filesystem::create_directories(race.test.dataDir + "/config");
    // The number 7 is not a valid key, so ads are switched off. The file has to be in place before
    // EnterRace starts the game.
    std::ofstream(race.test.dataDir + "/config/services.json") << R"({"ads": {"appKeyAndroid": 7}})";
    ASSERT_TRUE(race.EnterRace());
    sb::ManagerAds* ads = sb::ManagerAds::ins;
    ASSERT_NE(ads, nullptr) << "the race still finds the manager";
    // The manager exists without an SDK, so code that reaches it through ins has to allow for a
    // null sdk.
    EXPECT_EQ(ads->sdk, nullptr);
    bool answered = false;
    // Asks for a rewarded video and then an interstitial with no SDK behind them. Neither call may
    // crash, and the reward callback must not run, not even with false.
    ads->ShowRewarded([&](bool) { answered = true; });
    sb::RunInter::ins->RunInterIn();
    // One second of frames gives a delayed answer the chance to arrive before the check.
    race.test.Run(1.0f);
    EXPECT_FALSE(answered) << "no video: the button simply does nothing";
}

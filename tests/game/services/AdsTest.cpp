/*
 * Drives the ad manager and the interstitial pacing gate against an offline ad service whose fill
 * rate a test can change while it runs. AdsScene wires service, manager and gate together and lets
 * the first loads finish. A test then asks for an ad through the manager or the gate, moves the
 * clock with Run, ends the ad from the service's side or by tapping its panel, and checks
 * callbacks, counters, events and log lines. The analytics sink is set through a static call and
 * outlives a scene, so AdsScene clears it when it goes. The key test needs none of this wiring and
 * builds its own engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/AttributionService.h"
#include "game/services/HouseAdBanner.h"
#include "game/services/HouseAdPanel.h"
#include "game/services/ManagerAds.h"
#include "game/services/OfflineAdMediation.h"
#include "game/services/OfflineAppOpenAds.h"
#include "game/services/RunInter.h"
#include "game/services/ServiceConfig.h"
#include "support/TestEngine.h"

using sb::ManagerAds;
using sb::OfflineAdMediation;

namespace {

// Records ad revenue in the same list the analytics sink writes to, to see which comes first.
struct RecordingAttribution : sb::AttributionService {
    // Holds the caller's list by reference, so revenue entries and analytics names land in one
    // sequence and their order can be compared.
    explicit RecordingAttribution(std::vector<std::string>& order) : order(order) {}
    void Start(Config) override {}
    void TrackAdRevenue(const AdRevenue& r) override {
        // Only a fixed marker goes into the shared order; the full record is kept apart for the
        // checks on its fields.
        order.push_back("attribution");
        records.push_back(r);
    }
    void Poll() override {}
    std::vector<std::string>& order;
    std::vector<AdRevenue> records;
};

// The ad manager and the pacing gate over a house-ad service; with `drawn` the service draws its panels.
struct AdsScene {
    explicit AdsScene(float fill = 1.0f, bool drawn = false) {
        // These settings reach the service only when it is drawn. The plain one gets just the fill
        // rate and the same 0.5 s load time, so a test that relies on the 5 s, the 15 s or the
        // 0.004 revenue has to pass drawn = true.
        sb::ServiceConfig::HouseAds house;
        house.fillRate = fill;
        house.loadSeconds = 0.5f;
        house.interstitialSeconds = 5;
        house.rewardedSeconds = 15;
        house.interstitialRevenue = 0.004;
        service = drawn ? std::make_shared<OfflineAdMediation>(house, test.engine.get(), true)
                        : std::make_shared<OfflineAdMediation>(fill, 0.5f);
        // The manager shares the service with this struct, so a test can close ads and read
        // counters on the very object the manager talks to.
        test.LoadScene("ads", [this](eng::Scene& s) {
            auto& go = s.CreateObject("Ads");
            ads = &go.AddComponent<ManagerAds>();
            ads->sdk = service;
            pacing = &s.CreateObject("Pacing").AddComponent<sb::RunInter>();
        });
        test.Run(1.0f);  // the first loads finish
    }
    // The sinks set by tests capture locals by reference. This body runs before the members are
    // destroyed, so nothing reported while the engine shuts down can reach a local that is already
    // gone.
    ~AdsScene() { sb::AnalyticsEvents::SetSink({}); }

    // Presses and releases the pointer over the widget's centre, as a finger would.
    void Tap(const eng::GameObject& widget) {
        const eng::UiRect r = widget.GetComponent<eng::RectTransform>()->WorldRect();
        // Widget rectangles are in units of a canvas 1080 wide, with y counted up from the bottom;
        // the pointer wants pixels counted down from the top. On a 540 by 960 screen k is 0.5, so
        // a centre at (540, 200) becomes x = 270 and y = 960 - 100 = 860.
        const float k = static_cast<float>(test.engine->app().screenWidth()) / 1080.0f;
        const float x = r.center().x * k;
        const float y = static_cast<float>(test.engine->app().screenHeight()) - r.center().y * k;
        // Press and release each get a frame of their own, so the UI sees the pointer go down
        // before it comes up.
        test.engine->input().InjectPointerDown(x, y);
        test.Frame();
        test.engine->input().InjectPointerUp(x, y);
        test.Frame();
    }

    // Declared first and so destroyed last: the constructor body needs the engine, and a drawn
    // service is handed a raw pointer to it.
    testing_support::TestEngine test{"ads"};
    std::shared_ptr<OfflineAdMediation> service;
    ManagerAds* ads = nullptr;
    sb::RunInter* pacing = nullptr;
};

}  // namespace

TEST(AdsTest, RewardedVideoAnswersOncePerShow) {
    AdsScene s;
    std::vector<bool> answers;
    auto record = [&](bool granted) { answers.push_back(granted); };

    s.ads->ShowRewarded(record);
    ASSERT_TRUE(s.service->rewardedShowing());
    s.service->CloseRewarded(true);
    EXPECT_EQ(answers, std::vector<bool>{true}) << "reward then close: one true";

    // Each show uses up the loaded video; the next one takes 0.5 s to load, so a second is enough.
    s.test.Run(1.0f);
    s.ads->ShowRewarded(record);
    s.service->CloseRewarded(false);
    EXPECT_EQ(answers, (std::vector<bool>{true, false})) << "closed early: false";

    // No time has run since the close, so the next video cannot be ready. This callback is left
    // waiting with no video up, which sets up the replacement below.
    s.ads->ShowRewarded(record);
    EXPECT_FALSE(s.service->rewardedShowing()) << "nothing loaded yet: only a load request";
    s.test.Run(1.0f);
    std::vector<bool> newer;
    s.ads->ShowRewarded([&](bool granted) { newer.push_back(granted); });
    s.service->CloseRewarded(true);
    // Had the waiting callback been answered too, record would have added a third entry here.
    EXPECT_EQ(answers.size(), 2u) << "the replaced callback is never answered";
    EXPECT_EQ(newer, std::vector<bool>{true});
}

TEST(AdsTest, InterstitialsArePacedFromTheLastOneShown) {
    AdsScene s;
    s.pacing->RunInterIn();
    EXPECT_TRUE(s.pacing->CheckFirst);
    ASSERT_EQ(s.service->interstitialsShown(), 1);
    // timeRun holds the seconds left before another interstitial may show, and a shown one sets it
    // to 60.
    EXPECT_FLOAT_EQ(s.pacing->timeRun, 60.0f);
    s.service->Close();
    s.test.Run(10.0f);
    // With an ad ready, the refusal that follows can only come from the interval and not from an
    // empty service.
    ASSERT_TRUE(s.service->IsInterstitialReady());
    s.pacing->RunInterIn();
    EXPECT_EQ(s.service->interstitialsShown(), 1) << "10 s later: still inside the interval";
    // 10 s and 51 s make 61 s since the first one, just past the 60 s interval.
    s.test.Run(51.0f);
    s.pacing->RunInterIn();
    EXPECT_EQ(s.service->interstitialsShown(), 2);
    s.test.engine->time().setTimeScale(0);
    s.service->Close();
    EXPECT_FLOAT_EQ(s.test.engine->time().timeScale(), 1.0f) << "closing the interstitial restores game time";
}

// "INTER_AD_SHOW" and the interval follow an interstitial that showed, never a refused try; and no
// interstitial is asked for over another full-screen ad. Either way the next break may try again.
TEST(AdsTest, ABreakWithNoInterstitialShownLeavesTheNextBreakFree) {
    struct Case {
        const char* what;
        float fill;
        std::function<void(AdsScene&)> cover;    // what stands in the way of the first break
        std::function<void(AdsScene&)> uncover;  // what clears it before the second
        // Most cases ask for the break directly. The reward case replaces this step, because there
        // the request comes from inside the reward callback while the video is closing.
        std::function<void(AdsScene&)> firstBreak = [](AdsScene& s) { s.pacing->RunInterIn(); };
    };
    // Both live outside the table because one case's cover step fills them in and later steps use
    // them: uncover dismisses the ad and the end of the loop removes the manager.
    sb::AppOpenAdManager* open = nullptr;
    std::shared_ptr<sb::OfflineAppOpenAds> openService;
    const std::vector<Case> cases = {
        {"nothing loaded", 0.0f, [](AdsScene&) {},
         [](AdsScene& s) {
             // Nothing here asks for a load, so the case passes only if a failed load has been
             // followed by another request within this second.
             s.service->fillRate = 1.0f;
             s.test.Run(1.0f);
         }},
        {"a rewarded video up", 1.0f, [](AdsScene& s) { s.ads->ShowRewarded([](bool) {}); },
         [](AdsScene& s) { s.service->CloseRewarded(true); }},
        // The next-level video: its reward arrives while it is still up and moves on to the next level,
        // which asks for an interstitial.
        {"asked by a reward while its video is up", 1.0f,
         [](AdsScene& s) { s.ads->ShowRewarded([&s](bool) { s.pacing->RunInterIn(); }); }, [](AdsScene&) {},
         [](AdsScene& s) { s.service->CloseRewarded(true); }},
        {"an interstitial up", 1.0f, [](AdsScene& s) { s.service->ShowInterstitial(); },
         [](AdsScene& s) {
             s.service->Close();
             s.test.Run(1.0f);  // the next one loads
         }},
        {"the app-open ad up", 1.0f,
         [&](AdsScene& s) {
             openService = std::make_shared<sb::OfflineAppOpenAds>();
             open = &s.test.engine->scenes()
                         .activeScene()
                         ->CreateObject("AppOpen")
                         .AddComponent<sb::AppOpenAdManager>();
             // Service and unit id are both in place before the second runs, so the ad can load in
             // it and be up when the break comes.
             open->sdk = openService;
             open->appOpenAdUnitID = "house/app-open/portrait";
             s.test.Run(1.0f);
             open->ShowAppOpenAds();
             // A failed ASSERT returns from this lambda only; the rest of the case still runs,
             // with the failure recorded.
             ASSERT_TRUE(open->isShowingAd);
         },
         [&](AdsScene&) { openService->Dismiss(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdsScene s(c.fill);
        c.cover(s);
        // Read after the cover step, since one case has already shown an interstitial by then.
        // That one goes straight to the service, past the gate, so timeRun is still 0.
        const int shown = s.service->interstitialsShown();
        std::vector<std::string> events;
        // The sink and the log capture start after the cover step, so what the covering ad reports
        // is not counted against the break.
        sb::AnalyticsEvents::SetSink(
            [&](const std::string& name, const sb::AnalyticsEvents::Params&) { events.push_back(name); });
        eng::LogCapture log;
        c.firstBreak(s);
        EXPECT_EQ(s.service->interstitialsShown(), shown);
        EXPECT_FLOAT_EQ(s.pacing->timeRun, 0.0f) << "the interval starts at a shown interstitial only";
        EXPECT_EQ(std::count(events.begin(), events.end(), "INTER_AD_SHOW"), 0);
        // The unchanged count alone would also fit a request that was made and failed; the missing
        // log line rules that out.
        EXPECT_FALSE(log.Contains("InterstitialAdShowFailed")) << "not asked for over another ad";

        c.uncover(s);
        // Dropping what was recorded so far makes the count of 1 below belong to the second break
        // alone.
        events.clear();
        s.pacing->RunInterIn();
        EXPECT_EQ(s.service->interstitialsShown(), shown + 1) << "the next break shows one";
        EXPECT_FLOAT_EQ(s.pacing->timeRun, 60.0f);
        EXPECT_EQ(std::count(events.begin(), events.end(), "INTER_AD_SHOW"), 1);
        s.service->Close();
        // Only the app-open case sets this pointer. It is cleared after use because it outlives
        // the scene its object belongs to.
        if (open) s.test.engine->scenes().activeScene()->DestroyImmediate(open->gameObject());
        open = nullptr;
    }
}

TEST(AdsTest, PacingCountsOnlyGameTime) {
    AdsScene s;
    // Twice the interval, so a countdown running from the start would have had time to show.
    s.test.Run(120.0f);
    EXPECT_FLOAT_EQ(s.pacing->timeRun, 0.0f) << "no countdown before the first request";
    s.pacing->RunInterIn();
    ASSERT_EQ(s.service->interstitialsShown(), 1) << "the first request of the run always tries";
    s.service->Close();
    // Must come after the close, which sets the time scale back to 1. The 90 s that follow would
    // use up the whole 60 s if real time counted.
    s.test.engine->time().setTimeScale(0);
    s.test.Run(90.0f);
    EXPECT_FLOAT_EQ(s.pacing->timeRun, 60.0f) << "a stopped game clock holds the interval";
}

TEST(AdsTest, FailedBannerIsAskedForAgain) {
    AdsScene s(0.0f);
    s.ads->ShowBanner();
    s.test.Run(2.0f);
    EXPECT_FALSE(s.service->bannerShown());
    // ShowBanner is not called again: the banner that appears must come from a retry of the one
    // request made above.
    s.service->fillRate = 1.0f;
    s.test.Run(1.0f);
    EXPECT_TRUE(s.service->bannerShown()) << "every failure asks for a banner again";
    EXPECT_EQ(s.service->bannerPosition(), sb::AdMediation::BannerPosition::Bottom);
}

TEST(AdsTest, InterstitialPanelCountsDownThenCloses) {
    AdsScene s(1.0f, true);
    // Goes through the gate, whose first request is not held back by the interval, so the panel is
    // up at once.
    s.pacing->RunInterIn();
    sb::HouseAdPanel* panel = s.service->panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(&panel->gameObject().scene(), &s.test.engine->scenes().persistentScene())
        << "drawn over every scene";
    s.test.Frame();
    EXPECT_EQ(panel->countdown->text, "Close in 5 s");
    EXPECT_FALSE(panel->closeButton->gameObject().activeSelf()) << "no way out before the count is over";
    // The backdrop takes presses meant for whatever lies under the ad.
    eng::UiSystem& ui = s.test.engine->ui();
    EXPECT_EQ(ui.RaycastObject(10, 950, s.test.engine->scenes())->name(), "Backdrop");

    s.test.engine->time().setTimeScale(0);  // the countdown runs on real time
    s.test.Run(5.0f);
    ASSERT_TRUE(panel->closeButton->gameObject().activeSelf());
    // The next interstitial is not loaded while this one is up; it becomes ready only some time
    // after the close.
    EXPECT_FALSE(s.service->IsInterstitialReady());
    s.Tap(panel->closeButton->gameObject());
    EXPECT_FALSE(s.service->interstitialShowing());
    // The service has let go of its panel, so the local pointer is not used from here on.
    EXPECT_EQ(s.service->panel(), nullptr);
    EXPECT_FLOAT_EQ(s.test.engine->time().timeScale(), 1.0f);
    s.test.Run(1.0f);
    EXPECT_TRUE(s.service->IsInterstitialReady()) << "the close asks for the next interstitial";
}

TEST(AdsTest, RewardedPanelPaysAtTheEndAndCanBeClosedEarly) {
    AdsScene s(1.0f, true);
    std::vector<bool> answers;
    auto record = [&](bool granted) { answers.push_back(granted); };

    s.ads->ShowRewarded(record);
    ASSERT_NE(s.service->panel(), nullptr);
    // 3 s of a 15 s video: long enough for the close button to be there, far too early for the
    // reward.
    s.test.Run(3.0f);
    ASSERT_TRUE(s.service->panel()->closeButton->gameObject().activeSelf()) << "a video can always be left";
    s.Tap(s.service->panel()->closeButton->gameObject());
    EXPECT_EQ(answers, std::vector<bool>{false}) << "closed before its end: no reward";

    s.test.Run(1.0f);
    s.ads->ShowRewarded(record);
    sb::HouseAdPanel* panel = s.service->panel();
    ASSERT_NE(panel, nullptr);
    // Just past the 15 s length. The reward is paid with no tap, and the panel stays up until its
    // close button is pressed.
    s.test.Run(15.1f);
    EXPECT_EQ(answers, (std::vector<bool>{false, true})) << "the reward comes when the video ends";
    EXPECT_EQ(panel->countdown->text, "Reward earned!");
    s.Tap(panel->closeButton->gameObject());
    EXPECT_EQ(answers, (std::vector<bool>{false, true})) << "the close after the reward calls nothing";
    EXPECT_FALSE(s.service->rewardedShowing());
}

TEST(AdsTest, ImpressionGoesToAttributionThenAnalytics) {
    // Drawn, because only then does the service get the 0.004 revenue expected below.
    AdsScene s(1.0f, true);
    std::vector<std::string> order;
    auto attribution = std::make_shared<RecordingAttribution>(order);
    s.ads->attribution = attribution;
    sb::AnalyticsEvents::Params params;
    sb::AnalyticsEvents::SetSink([&](const std::string& name, const sb::AnalyticsEvents::Params& p) {
        order.push_back(name);
        // INTER_AD_SHOW reaches the sink after the impression, so storing every event's parameters
        // would overwrite the ones under test.
        if (name == "ad_impression") params = p;
    });
    eng::LogCapture log;
    s.pacing->RunInterIn();

    // Comparing the whole list also fails on a repeated or extra event, not just on a wrong order.
    EXPECT_EQ(order, (std::vector<std::string>{"attribution", "ad_impression", "INTER_AD_SHOW"}));
    ASSERT_EQ(attribution->records.size(), 1u);
    const sb::AttributionService::AdRevenue& r = attribution->records[0];
    EXPECT_EQ(r.source, sb::AttributionService::kAdRevenueSourceMediation);
    EXPECT_DOUBLE_EQ(r.revenue, 0.004);
    EXPECT_EQ(r.currency, "USD");
    EXPECT_EQ(r.network, "house");
    EXPECT_EQ(r.unit, "interstitial");
    EXPECT_EQ(r.placement, "DefaultPlacement");
    const sb::AnalyticsEvents::Params expected = {{"ad_platform", "house"},
                                                  {"ad_source", "house"},
                                                  {"ad_unit_name", "interstitial"},
                                                  {"ad_format", "house_interstitial"},
                                                  {"currency", "USD"},
                                                  {"value", 0.004}};
    EXPECT_EQ(params, expected);
    EXPECT_TRUE(log.Contains("ads: impression interstitial from house"));
    EXPECT_TRUE(log.Contains("ads: impression data {"));
}

TEST(AdsTest, BannerIsAStripAtTheBottomThatLetsPressesThrough) {
    AdsScene s(1.0f, true);
    s.ads->ShowBanner();
    s.test.Run(1.0f);
    sb::HouseAdBanner* banner = s.service->banner();
    ASSERT_NE(banner, nullptr);
    // The banner's own object is a parent, and the visible strip is its single child, so position
    // and press handling are checked on the child.
    ASSERT_EQ(banner->transform().childCount(), 1);
    const eng::GameObject& strip = banner->transform().children()[0]->gameObject();
    const eng::UiRect r = strip.GetComponent<eng::RectTransform>()->WorldRect();
    EXPECT_FLOAT_EQ(r.y, 0.0f) << "at the bottom edge";
    EXPECT_FLOAT_EQ(r.height, sb::HouseAdBanner::kHeight);
    // With this off the strip is left out of hit tests, and a press on it goes to whatever lies
    // beneath.
    EXPECT_FALSE(strip.GetComponent<eng::Image>()->raycastTarget);
    s.ads->HideBanner();
    s.test.Frame();
    EXPECT_EQ(s.service->banner(), nullptr);
    EXPECT_FALSE(s.service->bannerShown());
}

TEST(AdsTest, StartUpUsesTheTestKeyAndNeverLogsAKey) {
    testing_support::TestEngine test("ads-keys");
    sb::ServiceConfig config;
    // The ads section is optional and has to hold a value before its fields are written through
    // the arrow.
    config.ads = sb::ServiceConfig::Ads{};
    // Three different values, so the check on appKey shows exactly which one was picked.
    config.ads->appKeyAndroid = "0a1b2c3d";
    config.ads->appKeyIOS = "4e5f6a7b";
    config.ads->appKeyTest = "9c8d7e6f";
    // One capture spans both modes, so the search at the end covers the start-up lines of each.
    eng::LogCapture log;
    for (bool testMode : {true, false}) {
        config.ads->enableTestMode = testMode;
        ManagerAds* ads = nullptr;
        test.LoadScene(testMode ? "test-mode" : "live",
                       [&](eng::Scene& s) { ads = &ManagerAds::Create(s, config); });
        ASSERT_NE(ads->sdk, nullptr);
        EXPECT_EQ(ads->appKey, testMode ? "9c8d7e6f" : "0a1b2c3d");
        // Takes the first manager away before the next mode creates its own, so the two never
        // exist side by side.
        ads->gameObject().scene().DestroyImmediate(ads->gameObject());
    }
    EXPECT_TRUE(log.Contains("ManagerAds: checking the mediation integration"));
    // Looks for all three keys in every line, including the one neither mode selects, since the
    // manager is given the whole configuration.
    for (const std::string& line : log.Lines()) {
        for (const char* key : {"0a1b2c3d", "4e5f6a7b", "9c8d7e6f"})
            EXPECT_EQ(line.find(key), std::string::npos) << line;
    }
}

/*
 * Runs the rewarded, interstitial and banner flows against an offline mediation object whose fill
 * rate the tests control. A fixture loads a scene in which the ads component uses that object, and
 * keeps a handle to it so a test can close ads and change the fill rate. Loading and pacing
 * advance only as the engine is run, so the seconds between calls decide each outcome.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/Scene.h"
#include "game/services/ManagerAds.h"
#include "game/services/OfflineAdMediation.h"
#include "game/services/RunInter.h"
#include "support/TestEngine.h"

using sb::ManagerAds;
using sb::OfflineAdMediation;

namespace {

struct AdsScene {
    explicit AdsScene(float fill = 1.0f) : house(std::make_shared<OfflineAdMediation>(fill, 0.5f)) {
        test.LoadScene("ads", [this](eng::Scene& s) {
            auto& go = s.CreateObject("Ads");
            ads = &go.AddComponent<ManagerAds>();
            ads->sdk = house;
            pacing = &s.CreateObject("Pacing").AddComponent<sb::RunInter>();
        });
        test.Run(1.0f);  // the first loads finish
    }
    // The scene built in this engine holds the components, so the raw pointers below are good only
    // while it stays loaded.
    testing_support::TestEngine test{"ads"};
    std::shared_ptr<OfflineAdMediation> house;
    ManagerAds* ads = nullptr;
    sb::RunInter* pacing = nullptr;
};

}  // namespace

TEST(AdsTest, RewardedVideoAnswersOncePerShow) {
    AdsScene s;
    std::vector<bool> answers;
    auto record = [&](bool granted) { answers.push_back(granted); };

    s.ads->ShowRewarded(record);
    ASSERT_TRUE(s.house->rewardedShowing());
    s.house->CloseRewarded(true);
    EXPECT_EQ(answers, std::vector<bool>{true}) << "reward then close: one true";

    s.test.Run(1.0f);
    s.ads->ShowRewarded(record);
    s.house->CloseRewarded(false);
    EXPECT_EQ(answers, (std::vector<bool>{true, false})) << "closed early: false";

    // No time has run since the last close, so this request stays unanswered and its callback is
    // still pending when the next show replaces it.
    s.ads->ShowRewarded(record);
    EXPECT_FALSE(s.house->rewardedShowing()) << "nothing loaded yet: only a load request";
    s.test.Run(1.0f);
    std::vector<bool> newer;
    s.ads->ShowRewarded([&](bool granted) { newer.push_back(granted); });
    s.house->CloseRewarded(true);
    EXPECT_EQ(answers.size(), 2u) << "the replaced callback is never answered";
    EXPECT_EQ(newer, std::vector<bool>{true});
}

TEST(AdsTest, InterstitialsArePacedFromTheFirstTry) {
    AdsScene s(0.0f);  // nothing ever fills
    s.pacing->RunInterIn();
    EXPECT_TRUE(s.pacing->CheckFirst);
    EXPECT_FLOAT_EQ(s.pacing->timeRun, 60.0f) << "a try without an ad still starts the interval";
    s.test.Run(10.0f);
    // Nothing below asks for an ad again, so readiness one second later has to come from a retry.
    s.house->fillRate = 1.0f;
    s.test.Run(1.0f);
    ASSERT_TRUE(s.house->IsInterstitialReady()) << "failed loads are retried";
    s.pacing->RunInterIn();
    EXPECT_EQ(s.house->interstitialsShown(), 0) << "10 s later: still inside the interval";
    // 11 s have run since the first try; 50 more make 61, just past the 60 s interval.
    s.test.Run(50.0f);
    s.pacing->RunInterIn();
    EXPECT_EQ(s.house->interstitialsShown(), 1);
    // Stopped by hand, so the 1 expected below can come only from the close.
    s.test.engine->time().setTimeScale(0);
    s.house->Close();
    EXPECT_FLOAT_EQ(s.test.engine->time().timeScale(), 1.0f) << "closing the interstitial restores game time";
}

TEST(AdsTest, FailedBannerIsAskedForAgain) {
    AdsScene s(0.0f);
    s.ads->ShowBanner();
    s.test.Run(2.0f);
    EXPECT_FALSE(s.house->bannerShown());
    // ShowBanner is not called a second time; the banner must come from the repeated requests.
    s.house->fillRate = 1.0f;
    s.test.Run(1.0f);
    EXPECT_TRUE(s.house->bannerShown()) << "every failure asks for a banner again";
    EXPECT_EQ(s.house->bannerPosition(), sb::AdMediation::BannerPosition::Bottom);
}

// The upgrade offers of the start screen: which vehicles are offered at which price, the coin and the video
// purchase, the refill after a purchase, the top level and the speed the upgrades add.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/content/ContentTemplates.h"
#include "game/content/screens/RaceScreens.h"
#include "game/economy/ManageUpdateVehicle.h"
#include "game/economy/STO_InforVehiclePlayer.h"
#include "game/economy/Toollv.h"
#include "game/economy/UpdateVehicle.h"
#include "game/vehicles/GetSpeed.h"
#include "support/TestEngine.h"
#include "tests/game/ui/UiFixture.h"

using sb::Pref;
using sb::UpdateVehicle;

namespace {

using Levels = std::array<int, 10>;

// Cases start from one common level and then overwrite single ids, so the vehicles that matter
// stand out.
Levels All(int level) {
    Levels l;
    l.fill(level);
    return l;
}

// The race scene at display level 4 with the given saved upgrade levels and coins.
struct UpgradeRace : UiRace {
    UpgradeRace(const std::string& tag, const Levels& levels, int coins)
        : UiRace(tag, 4, 4, [=] {
              // Each call raises a vehicle by one level, so a saved level of 8 takes eight calls.
              for (int id = 0; id < 10; ++id)
                  for (int i = 0; i < levels[static_cast<size_t>(id)]; ++i) Pref::SetVehUpdate(id);
              Pref::SetCoin(coins);
          }) {}

    UpdateVehicle& offers() const { return *UpdateVehicle::ins; }
    sb::GetSpeed& lookup() const { return *player().GetSpeed; }
    eng::Button& button(int k) const { return *ui().Btn_Update[static_cast<size_t>(k)]; }
    // A negative value means the offer has no vehicle left and shows MAX.
    int target(int k) const { return offers().target[static_cast<size_t>(k)]; }
    std::string label(int k) const { return offers().textLevel[static_cast<size_t>(k)]->text; }
    std::string price(int k) const { return offers().textCoins[static_cast<size_t>(k)]->text; }
    bool byCoin(int k) const { return screens().ButtonUpdatesByCoin[static_cast<size_t>(k)]->activeSelf(); }
    bool byAds(int k) const { return screens().ButtonUpdatesByAds[static_cast<size_t>(k)]->activeSelf(); }

    // The VehicleIds whose model offer k shows.
    std::vector<int> Models(int k) const {
        // All active models are collected, not just the first, so an old model left visible after
        // a refill fails the comparison in ExpectConsistent.
        std::vector<int> shown;
        // Each offer has its own list of models, and the position in the list is the VehicleId.
        const auto* lists = &offers().ListVehicle1;
        if (k == 1) lists = &offers().ListVehicle2;
        if (k == 2) lists = &offers().ListVehicle3;
        for (size_t id = 0; id < lists->size(); ++id)
            if ((*lists)[id]->activeSelf()) shown.push_back(static_cast<int>(id));
        return shown;
    }

    // Offer k shows vehicle target(k) at its saved level, or the "MAX" state when it has none.
    void ExpectConsistent(int k) const {
        SCOPED_TRACE("offer " + std::to_string(k));
        const int v = target(k);
        const bool interactable = offers().offerGroups[static_cast<size_t>(k)]->interactable;
        if (v < 0) {
            EXPECT_EQ(label(k), "MAX");
            EXPECT_EQ(price(k), "");
            EXPECT_TRUE(Models(k).empty());
            EXPECT_FALSE(byCoin(k) || byAds(k)) << "no price and no video on a MAX offer";
            EXPECT_FALSE(interactable);
            return;
        }
        const int L = Pref::GetVehUpdate(v);
        // Stops here on a maxed vehicle, since level 10 has no next level to sell and the label
        // and price below would mean nothing.
        ASSERT_LT(L, 10) << "vehicle " << v << " is maxed out";
        // The label names the level being bought, one above the saved one: a vehicle saved at
        // level 0 shows "Level 1" and costs Price(0), 110.
        EXPECT_EQ(label(k), "Level " + std::to_string(L + 1));
        EXPECT_EQ(price(k), std::to_string(UpdateVehicle::Price(L)));
        EXPECT_EQ(offers().CoinsVehicle[static_cast<size_t>(k)], UpdateVehicle::Price(L));
        EXPECT_EQ(Models(k), std::vector<int>{v});
        EXPECT_TRUE(interactable);
    }
    void ExpectDistinctTargets() const {
        std::set<int> seen;
        // MAX offers are left out, because several of them may hold -1 at the same time.
        for (int k = 0; k < 3; ++k)
            if (target(k) >= 0) {
                EXPECT_TRUE(seen.insert(target(k)).second) << "vehicle " << target(k) << " twice";
            }
    }

    // The topography on which vehicle v is fastest (so a tenth of it is at least one).
    int FastestTopography(int v) const {
        int best = 0;
        // Only a strictly higher speed replaces the best, so on a tie the lowest topography index
        // wins.
        for (int k = 0; k < 14; ++k)
            if (lookup().BaseSpeed(v, k) > lookup().BaseSpeed(v, best)) best = k;
        return best;
    }
};

}  // namespace

TEST(UpdateVehicleTest, PriceGrowsWithTheLevel) {
    // Each price is the one before plus ten times its own level: Price(3) is 110 + 10 + 20 + 30 =
    // 170.
    const int prices[10] = {110, 120, 140, 170, 210, 260, 320, 390, 470, 560};
    for (int L = 0; L < 10; ++L) {
        EXPECT_EQ(UpdateVehicle::Price(L), prices[L]) << "level " << L;
        EXPECT_EQ(UpdateVehicle::LevelLabel(L), "Level " + std::to_string(L + 1));
    }
}

TEST(UpdateVehicleTest, OffersGoToTheLowestLevelsNeverTwiceAndShowMaxWhenNoneIsLeft) {
    struct Case {
        const char* name;
        Levels levels;
        std::vector<std::set<int>> allowed;  // per offer: the vehicles it may show ({} for MAX)
        std::vector<std::string> labels;
    };
    Levels two = All(2);
    // Two vehicles at level 0 must take the first two offers, in either order, and the one at
    // level 1 the third, ahead of the seven at level 2.
    two[3] = two[7] = 0;
    two[5] = 1;
    Levels fourAt3 = All(10);
    fourAt3[2] = 0;
    // One vehicle at 0 and three at 3, with the other six maxed: three candidates compete for the
    // two remaining offers, so a case can name only the set they come from.
    fourAt3[1] = fourAt3[4] = fourAt3[6] = 3;
    Levels one = All(10);
    // A single vehicle one step below the top, so two of the three offers have nothing to show.
    one[4] = 9;
    const std::set<int> any = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Ties between equal levels may be broken in any way, so the cases list the allowed vehicles
    // and not an exact one; the labels are fixed because the levels are.
    const std::vector<Case> cases = {
        {"new game", All(0), {any, any, any}, {"Level 1", "Level 1", "Level 1"}},
        {"two at 0, one at 1", two, {{3, 7}, {3, 7}, {5}}, {"Level 1", "Level 1", "Level 2"}},
        {"one at 0, maxed ones skipped",
         fourAt3,
         {{2}, {1, 4, 6}, {1, 4, 6}},
         {"Level 1", "Level 4", "Level 4"}},
        {"one left below the top", one, {{4}, {}, {}}, {"Level 10", "MAX", "MAX"}},
        {"all maxed out", All(10), {{}, {}, {}}, {"MAX", "MAX", "MAX"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new race for each case, since the offers are filled from the levels saved before the
        // scene starts.
        UpgradeRace race("offers", c.levels, 0);
        ASSERT_TRUE(race.Enter());
        EXPECT_TRUE(race.ui().UpgradeUi->activeSelf());
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(race.label(k), c.labels[static_cast<size_t>(k)]) << "offer " << k;
            const auto& allowed = c.allowed[static_cast<size_t>(k)];
            if (allowed.empty()) {
                EXPECT_EQ(race.target(k), -1) << "offer " << k;
            } else {
                EXPECT_TRUE(allowed.count(race.target(k))) << "offer " << k << " shows " << race.target(k);
            }
            race.ExpectConsistent(k);
        }
        race.ExpectDistinctTargets();
        for (int id = 0; id < 10; ++id)
            EXPECT_EQ(race.setup->upgrades()->dataVehicle[static_cast<size_t>(id)],
                      c.levels[static_cast<size_t>(id)])
                << "the levels in memory follow the saved ones";
    }
}

TEST(UpdateVehicleTest, VideoButtonsReplaceCoinButtonsWhenTheCheapestOfferIsTooDear) {
    Levels two = All(2);
    two[3] = two[7] = 0;  // offers at 110, 110, 140
    struct Case {
        Levels levels;
        int coins;
        bool video;
    };
    // The switch goes by the cheapest offer and turns all three buttons together. 110 coins just
    // pay for a 110 offer, so the coin buttons stay; 109 do not. With 120 coins the third offer at
    // 140 keeps its coin button even though it cannot be paid.
    for (const Case& c :
         std::vector<Case>{{All(0), 100, true}, {All(0), 110, false}, {two, 109, true}, {two, 120, false}}) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins");
        UpgradeRace race("check-ads", c.levels, c.coins);
        ASSERT_TRUE(race.Enter());
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(race.byAds(k), c.video) << "offer " << k;
            EXPECT_EQ(race.byCoin(k), !c.video) << "offer " << k;
        }
    }
}

TEST(UpdateVehicleTest, CoinPurchaseTakesTheExactPriceRaisesTheSpeedAndRefillsWithAnotherVehicle) {
    UpgradeRace race("buy-coins", All(0), 110);
    ASSERT_TRUE(race.Enter());
    const int bought = race.target(0), second = race.target(1), third = race.target(2);
    // The bonus is a tenth of the base speed in whole numbers, so a base below 10 would gain
    // nothing. The fastest topography for this vehicle makes the gain visible.
    Pref::SetTopographicPref(race.FastestTopography(bought));
    const int base = race.lookup().GetSpeedVeheicle(bought);
    ASSERT_GE(base, 10);
    // Drops the sounds of the scene's start, so the count below holds the purchase alone.
    race.ClearSounds();

    ASSERT_TRUE(race.button(0).Click());
    EXPECT_EQ(Pref::GetCoin(), 0) << "exactly the price";
    EXPECT_EQ(race.screens().textCoin->text, "0");
    EXPECT_EQ(Pref::GetVehUpdate(bought), 1);
    EXPECT_EQ(race.setup->upgrades()->dataVehicle[static_cast<size_t>(bought)], 1);
    EXPECT_FLOAT_EQ(race.offers().GetSpeed(bought), 0.1f);
    // Integer division rounds the gain down: a base of 25 would become 27.
    EXPECT_EQ(race.lookup().GetSpeedVeheicle(bought), base + base / 10);
    EXPECT_EQ(race.Plays("toolbox"), 1);
    // The button stays locked until the refill and the coin check are done, so a second tap cannot
    // buy again in between.
    EXPECT_FALSE(race.button(0).interactable);

    // The model turns a quarter round and back.
    eng::Transform& model = race.offers().manageUpdateVehicles[0]->transform();
    race.Run(0.25f);
    EXPECT_EQ(race.target(0), bought) << "the refill comes 0.3 s after the purchase";
    race.Run(0.05f);
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1. At 0.3 s the model is at the far end of its turn.
    EXPECT_NEAR(std::abs(glm::dot(model.localRotation(), eng::QuatFromEuler({0, -90, 0}))), 1.0f, 2e-3f);
    race.Run(0.05f);
    // 0.35 s after the purchase the refill has happened. The new vehicle must differ from the one
    // just bought and from the two still on offer.
    EXPECT_NE(race.target(0), bought);
    EXPECT_NE(race.target(0), second);
    EXPECT_NE(race.target(0), third);
    EXPECT_EQ(race.target(1), second);
    EXPECT_EQ(race.target(2), third);
    for (int k = 0; k < 3; ++k) race.ExpectConsistent(k);
    EXPECT_TRUE(race.byCoin(0)) << "the coin check waits 1.1 s";
    race.Run(0.3f);
    EXPECT_NEAR(std::abs(glm::dot(model.localRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 2e-3f);

    // The runs above add up to 0.25 + 0.05 + 0.05 + 0.3 = 0.65 s, which is added to the wait so
    // that the total counts from the purchase.
    const float swapped = race.Until([&] { return race.byAds(0); }, 1.0f) + 0.65f;
    EXPECT_NEAR(swapped, 1.1f, 0.04f) << "0 coins buy nothing: the video buttons come";
    EXPECT_TRUE(race.button(0).interactable);
    EXPECT_EQ(Pref::GetCoin(), 0);
}

TEST(UpdateVehicleTest, VideoPurchaseBuysWithoutCoinsAndNothingHappensWithoutAVideo) {
    Levels two = All(2);
    two[3] = two[7] = 0;  // offers at 110, 110, 140
    struct Case {
        const char* name;
        Levels levels;
        int coins, offer;
        bool ready, watched;
    };
    // In the third case 120 coins cover the offers at 110, so coin buttons are showing, but offer
    // 2 costs 140 and its button must open a video. Both values of watched expect the same
    // upgrade.
    for (const Case& c : std::vector<Case>{{"watched", All(0), 0, 1, true, true},
                                           {"closed early", All(0), 0, 1, true, false},
                                           {"short for this offer only", two, 120, 2, true, true},
                                           {"no video ready", All(0), 0, 1, false, false}}) {
        SCOPED_TRACE(c.name);
        UpgradeRace race("buy-video", c.levels, c.coins);
        ASSERT_TRUE(race.Enter());
        // Swapped in after the scene has started, so the offers themselves are the same as in the
        // other cases.
        if (!c.ready) sb::ManagerAds::ins->sdk = std::make_shared<sb::OfflineAdMediation>(0.0f);
        race.Run(0.6f);
        const int v = race.target(c.offer);
        const int level = Pref::GetVehUpdate(v);
        // All three targets are kept, to show that a press without a video refills none of the
        // offers.
        const std::array<int, 3> before{race.target(0), race.target(1), race.target(2)};
        race.ClearSounds();

        ASSERT_TRUE(race.button(c.offer).Click());
        // The upgrade must wait for the video to close; granting it on the press would give it
        // away.
        EXPECT_EQ(Pref::GetVehUpdate(v), level) << "nothing before the video";
        if (c.ready) {
            ASSERT_TRUE(race.ads().rewardedShowing());
            race.ads().CloseRewarded(c.watched);
            EXPECT_EQ(Pref::GetVehUpdate(v), level + 1);
            EXPECT_EQ(race.Plays("toolbox"), 1);
        }
        // Long enough for the refill at 0.3 s and for the buttons to come back at 1.1 s.
        race.Run(1.5f);
        EXPECT_EQ(Pref::GetCoin(), c.coins) << "a video never costs coins";
        if (c.ready) {
            EXPECT_NE(race.target(c.offer), v) << "refilled";
        } else {
            EXPECT_EQ(Pref::GetVehUpdate(v), level);
            EXPECT_EQ(race.Plays("toolbox"), 0);
            EXPECT_EQ(race.target(0), before[0]);
            EXPECT_EQ(race.target(1), before[1]);
            EXPECT_EQ(race.target(2), before[2]);
            EXPECT_TRUE(race.button(c.offer).interactable) << "re-enabled after 1.1 s";
        }
        for (int k = 0; k < 3; ++k) race.ExpectConsistent(k);
        race.ExpectDistinctTargets();
    }
}

// Buying every offer until nothing is left: maxed vehicles never come back, no vehicle shows twice, the last
// one left stays on offer until it is maxed too, and a MAX offer sells nothing.
TEST(UpdateVehicleTest, BuyingEverythingReachesMaxAndNeverOffersAMaxedVehicle) {
    // At level 8 each vehicle has two steps left, at 470 and 560. The whole round costs 10300, so
    // the coins never run short and no video comes into play.
    UpgradeRace race("buy-all", All(8), 100000);
    ASSERT_TRUE(race.Enter());
    int bought = 0;
    // Twice the 20 purchases needed, so a fault ends in a failed count instead of an endless loop.
    for (int round = 0; round < 40; ++round) {
        int k = round % 3;
        // Takes the offers in turn, and when the chosen one is at MAX falls back to the first that
        // still sells. If none does, k ends up at an offer without a vehicle and the next line
        // leaves the loop.
        if (race.target(k) < 0) k = race.target(0) >= 0 ? 0 : race.target(1) >= 0 ? 1 : 2;
        if (race.target(k) < 0) break;
        ASSERT_TRUE(race.button(k).Click());
        ++bought;
        // Just over the 1.1 s after which the buttons work again; a shorter wait would make the
        // next click fail.
        race.Run(1.2f);
        for (int j = 0; j < 3; ++j) race.ExpectConsistent(j);
        race.ExpectDistinctTargets();
    }
    EXPECT_EQ(bought, 20) << "two levels for each of the ten";
    for (int id = 0; id < 10; ++id) {
        EXPECT_EQ(Pref::GetVehUpdate(id), 10);
        // Each level adds 0.1, so ten levels give 1.0, which doubles the base speed.
        EXPECT_FLOAT_EQ(race.offers().GetSpeed(id), 1.0f) << "the bonus stops at the base speed";
    }
    const int coins = Pref::GetCoin();
    EXPECT_EQ(coins, 100000 - 10 * (470 + 560));
    race.ClearSounds();
    // Calls the handler directly, because a MAX offer is not interactable and a click would not
    // reach it. The handler itself must refuse the sale.
    race.offers().Btn_UpdateVehicle1();
    race.Run(1.2f);
    EXPECT_EQ(Pref::GetCoin(), coins);
    EXPECT_EQ(race.Plays("toolbox"), 0);
    EXPECT_FALSE(race.ads().rewardedShowing());
}

TEST(UpdateVehicleTest, DeveloperPanelJumpsLevelsAndGivesCoinsOutsideReleaseBuilds) {
    UpgradeRace race("dev", All(0), 5);
    ASSERT_TRUE(race.Enter());
    eng::Transform& start = race.screens().startGameUi->transform();
    // Builds without the developer tools must not even contain the switch, and there is nothing
    // more to check in them.
    if (!sb::RaceScreens::kDevTools) {
        EXPECT_EQ(start.Find("DevToggle"), nullptr);
        return;
    }
    eng::GameObject& panel = start.Find("DevTools")->gameObject();
    EXPECT_FALSE(panel.activeSelf()) << "hidden until the switch is pressed";
    eng::Button& toggle = *start.Find("DevToggle")->gameObject().GetComponent<eng::Button>();
    ASSERT_TRUE(toggle.Click());
    EXPECT_TRUE(panel.activeSelf());
    race.test.Frame();  // the level buttons are made when the panel first shows

    const int levels = sb::ContentTemplates::LevelCount(race.test.engine->resources());
    eng::Transform& jumps = *panel.transform().Find("ToolLvUp");
    ASSERT_EQ(static_cast<int>(jumps.children().size()), levels);
    EXPECT_EQ(jumps.Find("Button 3")->gameObject().GetComponentInChildren<eng::Text>()->text, "3");

    ASSERT_TRUE(panel.transform().Find("GetCoin")->gameObject().GetComponent<eng::Button>()->Click());
    // The 5 coins from the start plus a gift of 1000.
    EXPECT_EQ(Pref::GetCoin(), 1005);
    EXPECT_EQ(race.screens().textCoin->text, "1005") << "the counter shows the gift at once";

    // The scene pointer is kept because the scene's name alone could not show that a new one was
    // loaded.
    eng::Scene* before = race.active();
    ASSERT_TRUE(jumps.Find("Button 3")->gameObject().GetComponent<eng::Button>()->Click());
    EXPECT_EQ(Pref::GetLevel(), 3);
    EXPECT_EQ(Pref::GetCurrentLevel(), 3);
    // The scene changes on the next frame and not inside the click, while both saved levels are
    // already set.
    race.test.Frame();
    EXPECT_NE(race.active(), before);
    EXPECT_EQ(race.activeName(), "Playing");
}

TEST(UpdateVehicleTest, ToolRowLogsItsButtonAndReportsAMissingTemplate) {
    testing_support::TestEngine t("toollv");
    eng::LogCapture log;
    sb::Toollv* row = nullptr;
    sb::Toollv* broken = nullptr;
    t.LoadScene("tools", [&](eng::Scene& s) {
        row = &s.CreateObject("Row").AddComponent<sb::Toollv>();
        row->lv = 3;
        // The template is a function that builds one button under the given parent; the row calls
        // it once per level and names the results itself.
        row->Ob = [](eng::Scene& scene, eng::Transform* parent) -> eng::GameObject& {
            eng::GameObject& go = scene.CreateObject("copy", parent);
            go.AddComponent<eng::Button>();
            return go;
        };
        // Has a level count but no template, so it must log an error with its object name and
        // leave the other row unaffected.
        broken = &s.CreateObject("Broken").AddComponent<sb::Toollv>();
        broken->lv = 2;
    });
    // The rows build their buttons when the scene runs, so nothing can be counted before this
    // frame.
    t.Frame();
    ASSERT_EQ(row->transform().children().size(), 3u);
    // Button names count from 1 but the logged index from 0, so "Button 2" logs 1.
    ASSERT_TRUE(row->transform().Find("Button 2")->gameObject().GetComponent<eng::Button>()->Click());
    EXPECT_TRUE(log.Contains("Button :1"));
    EXPECT_TRUE(log.Contains("\"Broken\": no template button (field Ob)"));
}

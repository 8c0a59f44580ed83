/*
 * Plays the factory-building mini game on a headless engine and compares what is on screen with
 * what is saved. The play tests write keys through sb::Pref, call Load() on a MiniGameWorld, place
 * the walker, run frames, then read back scene objects and keys. The keys go in before Load(),
 * since the factories and the open plot found on the first frame follow from them. Progress is
 * mainly the id of the plot on sale, with its part payment and the current area saved beside it.
 * Other tests check the price table, the shipped map's distances and the reports for malformed map
 * files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/track/MiniGameMap.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/minigame/Factory.h"
#include "game/minigame/FactoryManagers.h"
#include "game/services/AnalyticsEvents.h"
#include "tests/game/minigame/MiniGameWorld.h"

namespace {

int Factories(const eng::Scene& scene) {
    return static_cast<int>(scene.FindObjectsOfType<sb::Factory>().size());
}

// Gathers the indexes of active plots in ascending order, so comparing with an exact vector also
// proves that no further plot is visible. It dereferences the static manager, so a map must have
// loaded first.
std::vector<int> ShownPlots() {
    std::vector<int> out;
    auto& plots = sb::MapMiniGameManager::instance->minigames;
    for (size_t i = 0; i < plots.size(); ++i)
        if (plots[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
}

}  // namespace

TEST(MiniGameTest, PricesAndCoinsOfTheFifteenFactories) {
    const int price[15] = {600,  1000, 1500, 2100,  2800,  3600,  4500,  5500,
                           6600, 7800, 9100, 10500, 12000, 13600, 306000};
    // The reward step itself grows by 10 from plot to plot: +20, +30, +40 and so on up to +150 for
    // the last one.
    const int coins[15] = {200, 220, 250, 290, 340, 400, 470, 550, 640, 740, 850, 970, 1100, 1240, 1390};
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(sb::BuildFactory::PriceOf(i), price[i]) << i;
        EXPECT_EQ(sb::BuildFactory::CoinsOf(i), coins[i]) << i;
    }
}

TEST(MiniGameTest, FirstVisitBuildsFactoryZeroInSixPayments) {
    MiniGameWorld w;
    std::vector<std::string> events;
    // Set before Load(), so an event sent while the scene is being built would also land in the
    // list and break the exact comparison further down.
    sb::AnalyticsEvents::SetSink([&](const std::string& name, const auto&) { events.push_back(name); });
    sb::Pref::SetMoneyPlayer(1000);
    w.Load();
    w.t.Frame();
    EXPECT_EQ(Factories(w.scene()), 0);
    EXPECT_EQ(ShownPlots(), std::vector<int>{0});
    sb::BuildFactory& plot0 = w.plot(0);
    EXPECT_EQ(plot0.MaxMoney, 600);
    EXPECT_EQ(plot0.txtCoin->text, "600");

    w.PlaceOnPad(0);
    // The plot is polled once a frame and the engine time noted whenever its remaining money has
    // changed. The cap of 60 frames ends the loop even if the plot is never paid off.
    std::vector<double> payments;
    int last = plot0.Money;
    for (int i = 0; i < 60 && plot0.Money > 0; ++i) {
        w.t.Frame();
        if (plot0.Money != last) {
            payments.push_back(w.t.engine->time().time());
            last = plot0.Money;
        }
    }
    ASSERT_EQ(payments.size(), 6u);
    // Six payments bring 600 down to 0, 100 each on average. Times are read once a frame, so the
    // 0.1 s spacing can only be met to within the tolerance.
    for (size_t i = 1; i < payments.size(); ++i) EXPECT_NEAR(payments[i] - payments[i - 1], 0.1, 0.02);
    EXPECT_EQ(plot0.Money, 0);
    // An ASSERT, because the next line takes element 0 of the same list.
    ASSERT_EQ(Factories(w.scene()), 1);
    eng::GameObject& factory = w.scene().FindObjectsOfType<sb::Factory>()[0]->gameObject();
    // Has to be checked before more time runs, as the factory then climbs towards height 0.
    EXPECT_LT(factory.transform().position().y, -35);  // it starts 40 below
    // The walker is still on the pad, so the extra time would let a further payment show up. 1000
    // - 600 leaves 400, both in hand here and in the saved key below.
    w.t.Run(0.3f);
    EXPECT_EQ(sb::proccessMoney::ins->Moneys, 400);  // the plot takes no more than its price

    EXPECT_EQ(sb::Pref::GetCoin(), 200);
    // Finishing plot 0 puts plot 1 on sale and clears the part payment, so the next plot starts at
    // its full price of 1000.
    EXPECT_EQ(sb::Pref::GetIdFactoryBuildGame(), 1);
    EXPECT_EQ(sb::Pref::GetIdFactoryGame(), 0);
    EXPECT_EQ(sb::Pref::GetMoneyFactory(), 0);
    EXPECT_EQ(sb::Pref::GetMoneyPlayer(), 400);
    EXPECT_EQ(sb::UiMiniGame::Ins->CoinGetTxt->text, "200");
    EXPECT_EQ(sb::UiMiniGame::Ins->Coin1Txt->text, "200");
    EXPECT_FALSE(plot0.line->activeSelf());
    EXPECT_EQ(events, std::vector<std::string>{"BUILD_FACTORY_0"});
    EXPECT_EQ(ShownPlots(), (std::vector<int>{0, 1}));  // the finished plot stays, its marker is gone
    EXPECT_EQ(w.plot(1).Money, 1000);
    EXPECT_EQ(w.plot(1).txtCoin->text, "1000");

    // The factory rises into its place over 1 s.
    w.t.Run(0.8f);
    // 0.3 s and 0.8 s make 1.1 s since the last payment, just past the one-second rise.
    EXPECT_NEAR(factory.transform().position().y, 0, 1e-3);
    EXPECT_NEAR(factory.transform().position().x, plot0.transform().position().x, 1e-3);
}

TEST(MiniGameTest, CompletionShowsTheCloudAndOpensTheNextArea) {
    MiniGameWorld w;
    // Id 3 means that factories 0 to 2 stand and plot 3 is on sale, hence the three factories
    // expected on the first frame.
    sb::Pref::SetIdFactoryBuildGame(3);
    sb::Pref::SetMoneyFactory(2000);  // 100 of 2100 to go
    sb::Pref::SetMoneyPlayer(100);
    w.Load();
    w.t.Frame();
    EXPECT_EQ(Factories(w.scene()), 3);
    auto& map = *sb::MapMiniGameManager::instance;
    ASSERT_GE(map.Raos.size(), 1u);
    EXPECT_TRUE(map.Raos[0]->activeSelf());

    w.PlaceOnPad(3);
    w.t.Run(0.1f);
    EXPECT_EQ(sb::Pref::GetIdFactoryBuildGame(), 4);
    EXPECT_EQ(sb::Pref::GetIdMapGame(), 1);
    EXPECT_EQ(map.IdMap, 1);
    EXPECT_FALSE(map.Raos[0]->activeSelf());
    EXPECT_TRUE(map.effCloud->activeSelf());
    glm::vec3 cloud = map.effCloud->transform().position();
    // The cloud belongs to the plot just finished: 3 above it and 10 further along z.
    glm::vec3 expected = w.plot(3).transform().position() + glm::vec3(0, 3, 10);
    EXPECT_NEAR(glm::distance(cloud, expected), 0, 1e-3);
    EXPECT_TRUE(sb::UiMiniGame::Ins->UiCoin->activeSelf());

    // Next visit: the walker starts in area 1 and the fence stays open.
    w.t.engine->scenes().LoadScene(sb::MiniGameScene::kName);
    w.t.Frame();
    w.t.Frame();
    // The reference named map was bound before the reload, so the manager is fetched again through
    // instance for the second visit.
    EXPECT_FALSE(sb::MapMiniGameManager::instance->Raos[0]->activeSelf());
    EXPECT_TRUE(sb::MapMiniGameManager::instance->Raos[1]->activeSelf());
    glm::vec3 start = sb::MapMiniGameManager::instance->pointSaves[1];
    // Only x and z are compared, since the height of the walker's origin is not part of the saved
    // point.
    EXPECT_NEAR(
        glm::distance(glm::vec2(w.walker().transform().position().x, w.walker().transform().position().z),
                      glm::vec2(start.x, start.z)),
        0, 0.5f);
    // Within one visit a finished plot stays visible beside the next one, but after a reload just
    // the plot on sale is shown.
    EXPECT_EQ(ShownPlots(), std::vector<int>{4});
    EXPECT_EQ(Factories(w.scene()), 4);
}

TEST(MiniGameTest, ReturningToAHalfPaidPlot) {
    MiniGameWorld w;
    sb::Pref::SetIdFactoryBuildGame(2);
    sb::Pref::SetMoneyFactory(400);
    w.Load();
    w.t.Run(0.5f);
    EXPECT_EQ(Factories(w.scene()), 2);
    EXPECT_EQ(ShownPlots(), std::vector<int>{2});
    sb::BuildFactory& plot = w.plot(2);
    // Plot 2 costs 1500 and 400 is already paid, which leaves 1100.
    EXPECT_EQ(plot.Money, 1100);
    EXPECT_EQ(plot.txtCoin->text, "1100");
    // The fill has 15 steps, so 400 of 1500 is step 4 and the bar stands at 4/15 of maxSize.
    EXPECT_EQ(plot.index, 4);
    EXPECT_NEAR(plot.height, plot.maxSize * 4.0f / 15.0f, 1e-4);
    EXPECT_NEAR(plot.sr->transform().localScale().y, plot.height, 1e-5);
}

TEST(MiniGameTest, AfterTheFifteenthFactoryTheMapStartsOver) {
    MiniGameWorld w;
    // 15 is one past the last plot id. The restart goes to id 1 and not 0, so factory 0 already
    // stands and plot 1 is on sale at its full price.
    sb::Pref::SetIdFactoryBuildGame(15);
    sb::Pref::SetIdMapGame(3);
    sb::Pref::SetMoneyMapStart(800);
    w.Load();
    w.t.Frame();
    EXPECT_EQ(sb::Pref::GetIdFactoryBuildGame(), 1);
    EXPECT_EQ(Factories(w.scene()), 1);
    EXPECT_EQ(w.scene().FindObjectsOfType<sb::Factory>()[0]->gameObject().name(), "Factory 0");
    EXPECT_EQ(ShownPlots(), std::vector<int>{1});
    EXPECT_EQ(w.plot(1).Money, 1000);
    // The walk starts over in area 0, by plot 1, with the banked money on its pile and the fences up.
    EXPECT_EQ(sb::Pref::GetIdMapGame(), 0);
    // The banked 800 moves with the walker: it lies on the pile of area 0, not on that of area 3
    // where the saved game stood.
    EXPECT_EQ(w.pile(0).Moneys, 800);
    EXPECT_EQ(w.pile(3).Moneys, 0);
    for (auto& fence : sb::MapMiniGameManager::instance->Raos) EXPECT_TRUE(fence->activeSelf());
    EXPECT_LT(w.walker().transform().position().z, 48);
}

TEST(MiniGameTest, RunButtonAppearsAfterThreeSecondsAndMovesTheLevelsOn) {
    MiniGameWorld w;
    // The run button leads to this scene, so the name needs a builder; an empty one is enough.
    w.t.engine->scenes().Register(sb::Const::Playing, [](eng::Scene&) {});
    w.Load();
    sb::UiMiniGame& ui = *sb::UiMiniGame::Ins;
    eng::GameObject& run = ui.Btn_Run->gameObject();
    // 2.9 s and then 0.2 s more put the two checks on either side of the three-second mark.
    w.t.Run(2.9f);
    EXPECT_FALSE(run.activeSelf());
    w.t.Run(0.2f);
    EXPECT_TRUE(run.activeSelf());

    struct Case {
        int display, level, countLv, nextLevel;  // nextLevel 0: drawn from 2..countLv
    };
    // Below countLv the next level is one up, as in 4 to 5 and 11 to 12. Once the display number
    // reaches countLv the level is drawn, even when the current level is a low one such as 7 with
    // display 30.
    for (Case c : {Case{4, 4, 12, 5}, Case{11, 11, 12, 12}, Case{12, 12, 12, 0}, Case{30, 7, 12, 0}}) {
        ui.CountLv = c.countLv;
        std::set<int> drawn;
        // A fixed result needs one call. For a drawn one, 300 calls over the 11 values 2 to 12
        // make it very unlikely that either end is missed.
        for (int i = 0; i < (c.nextLevel ? 1 : 300); ++i) {
            // Both keys are put back on each pass because the call below moves them on.
            sb::Pref::SetCurrentLevel(c.display);
            sb::Pref::SetLevel(c.level);
            ui.Btn_RunGame();
            EXPECT_EQ(sb::Pref::GetCurrentLevel(), c.display + 1);
            drawn.insert(sb::Pref::GetLevel());
        }
        if (c.nextLevel) {
            EXPECT_EQ(drawn, std::set<int>{c.nextLevel}) << c.display;
        } else {
            // The set is sorted, so its first and last elements bound every draw: nothing under 2
            // or over countLv came up, and both limits did.
            EXPECT_EQ(*drawn.begin(), 2) << c.display;
            EXPECT_EQ(*drawn.rbegin(), c.countLv) << c.display;
        }
    }
    sb::proccessMoney::ins->Moneys = 700;
    run.GetComponent<eng::Button>()->Click();
    EXPECT_EQ(sb::Pref::GetMoneyPlayer(), 700);
    // The scene change is seen after this frame; ui and run belong to the old scene and are not
    // used past it.
    w.t.Frame();
    EXPECT_EQ(w.scene().name(), sb::Const::Playing);
}

TEST(MiniGameTest, ShippedMapIsShortWalksAndFactoriesOffThePaths) {
    testing_support::TestEngine t;
    const sb::MiniGameMap map = sb::MiniGameMap::Load(t.engine->resources());
    ASSERT_EQ(map.plots.size(), 15u);
    // Area 0 is where a new game starts, so it counts as open without a plot opening it.
    std::set<int> opened{0};
    for (const sb::MiniGameMap::Plot& p : map.plots) {
        const sb::MiniGameMap::Area& area = map.areas[static_cast<size_t>(p.area)];
        // The pad is stored as an offset from the site, while the area's pile and start are
        // compared as they stand.
        const glm::vec2 pad = p.site + p.pad;
        // Pile to pay zone: a few seconds' walk at most.
        EXPECT_LT(glm::distance(area.pile, pad) / map.walkerSpeed, 3.0f) << p.id;
        // The factory's footprint leaves the pile, the pad and the start point free.
        const glm::vec2 half(p.size.x * 0.5f, p.size.z * 0.5f);
        // A point is clear of the rectangle once it lies beyond the edge plus margin on one axis;
        // the other axis then does not matter. With a half width of 4 and a margin of 2.5, a point
        // 7 away in x passes at any z.
        auto clear = [&](glm::vec2 q, float margin) {
            glm::vec2 d = glm::abs(q - p.site);
            return d.x > half.x + margin || d.y > half.y + margin;
        };
        EXPECT_TRUE(clear(pad, 2.5f)) << p.id;
        EXPECT_TRUE(clear(area.pile, 3.0f)) << p.id;
        EXPECT_TRUE(clear(area.start, 1.0f)) << p.id;
        // A negative opensArea means that the plot opens nothing.
        if (p.opensArea >= 0) opened.insert(p.opensArea);
    }
    EXPECT_EQ(opened.size(), map.areas.size());  // every area is opened on the way
}

TEST(MiniGameTest, BrokenMapFilesNameTheFileAndTheElement) {
    const std::string area = R"({"ground": [-20, 0, 20, 48], "start": [0, 8], "pile": [0, 24]})";
    // Makes a list of 15 entries that differs from a good one at index 4 at most, so an error has
    // to come from the entry under test.
    auto plots = [](const std::string& fifth) {
        std::string s = "[";
        for (int i = 0; i < 15; ++i) {
            if (i) s += ",";
            s += i == 4 ? fifth : R"({"id": )" + std::to_string(i) + R"(, "site": [-10, 8], "pad": [0, 8]})";
        }
        return s + "]";
    };
    struct Case {
        std::string text, message;
    };
    // Expected texts are fragments, matched anywhere in the message. The ground runs from x -20 to
    // 20 and z 0 to 48, which puts site (90, 8) and start (0, 80) outside. A lone area passes
    // without a fence, but with a second area the first must have one.
    const std::vector<Case> cases = {
        {"{", "MiniGame/map.json: not valid JSON"},
        {R"({"areas": [], "plots": []})", "MiniGame/map.json: areas: must be a list of 1 to 10 areas"},
        {R"({"areas": [)" + area + R"(], "plots": [{"id": 0}]})", "plots: must be a list of exactly 15"},
        {R"({"areas": [)" + area + R"(], "plots": )" + plots(R"({"id": 5, "site": [0, 8]})") + "}",
         "plots[4].id: plots must be listed in build order"},
        {R"({"areas": [)" + area + R"(], "plots": )" + plots(R"({"id": 4, "site": [90, 8]})") + "}",
         "plots[4].site: (90, 8) is in no area"},
        {R"({"areas": [)" + area + R"(], "plots": )" + plots(R"({"id": 4, "site": [0, 8], "opensArea": 1})") +
             "}",
         "plots[4].opensArea: there is only one area"},
        {R"({"areas": [)" + area + "," + area + R"(], "plots": )" + plots(R"({"id": 4, "site": [0, 8]})") +
             "}",
         "areas[0].fence: is missing"},
        {R"({"areas": [{"ground": [-20, 0, 20, 48], "start": [0, 80], "pile": [0, 24]}], "plots": []})",
         "areas[0].start: (0, 80) is outside the area's ground"},
        {R"({"areas": [)" + area + R"(], "plots": )" + plots(R"({"id": 4, "site": [0, 8], "chimney": 2})") +
             "}",
         "plots[4]: unknown key \"chimney\""},
    };
    for (const Case& c : cases) {
        try {
            sb::MiniGameMap::Parse(c.text);
            // Reached when Parse() returns normally; without it an accepted broken file would pass
            // unnoticed.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(MiniGameTest, ABrokenMapStillLeavesTheRunButton) {
    namespace fs = std::filesystem;
    const std::string dir = testing_support::FreshTempDir("minimap");
    fs::create_directories(dir + "/MiniGame");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // engine reads it.
    std::ofstream(dir + "/MiniGame/map.json") << R"({"areas": 3})";
    PrefSandbox pref;
    eng::EngineOptions o;
    o.dataPath = dir;
    o.resourcesPath = dir;
    {
        // The inner scope destroys the engine before its folder is removed, while pref outlives
        // it.
        eng::Engine engine(o);
        engine.scenes().Register(sb::MiniGameScene::kName, sb::MiniGameScene::Build);
        // Capturing starts before the load, because the map error is logged during it or in the
        // frames after.
        eng::LogCapture log;
        engine.scenes().LoadScene(sb::MiniGameScene::kName);
        // Just past the three seconds after which the run button appears.
        engine.RunFor(3.2f);
        EXPECT_TRUE(log.Contains("MiniGame/map.json: areas: must be a list of 1 to 10 areas"));
        ASSERT_NE(sb::UiMiniGame::Ins, nullptr);
        EXPECT_TRUE(sb::UiMiniGame::Ins->Btn_Run->gameObject().activeSelf());
        // With no usable map there is no manager, so the button has to work without one.
        EXPECT_EQ(sb::MapMiniGameManager::instance, nullptr);
    }
    fs::remove_all(dir);
}

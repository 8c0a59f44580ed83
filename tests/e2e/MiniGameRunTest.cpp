// From a won race at display level 4 into the factory mini-game, building factory 0 with the race reward by
// walking the walker with the stick, on to the next race with the run button, and there the factory's coins
// buy a vehicle upgrade on the start screen, all through real input.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ContentTemplates.h"
#include "game/content/GameSetup.h"
#include "game/content/MiniGameScene.h"
#include "game/core/GameController.h"
#include "game/core/Pref.h"
#include "game/economy/GetMoneys.h"
#include "game/economy/STO_InforVehiclePlayer.h"
#include "game/economy/UpdateVehicle.h"
#include "game/economy/proccessMoney.h"
#include "game/minigame/BuildFactory.h"
#include "game/minigame/MapMiniGameManager.h"
#include "game/minigame/UiMiniGame.h"
#include "game/player/MoveController.h"
#include "game/ui/CanvaManagers.h"
#include "game/vehicles/GetSpeed.h"
#include "support/TestEngine.h"

namespace {

struct Journey {
    testing_support::TestEngine t{"e2e-minigame"};

    eng::Scene& scene() const { return *t.engine->scenes().activeScene(); }
    std::string SceneName() const {
        eng::Scene* s = t.engine->scenes().activeScene();
        return s ? s->name() : std::string();
    }
    // Canvas units of the 1080 x 1920 screen canvas to window pixels (origin top-left).
    glm::vec2 Px(glm::vec2 canvas) const {
        const float k = static_cast<float>(t.engine->app().screenWidth()) / 1080.0f;
        return {canvas.x * k, static_cast<float>(t.engine->app().screenHeight()) - canvas.y * k};
    }
    bool FramesUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            t.Frame();
        }
        return done();
    }
    glm::vec2 Walker() const {
        glm::vec3 p = scene().Find("Player")->transform().position();
        return {p.x, p.z};
    }
    // Drags the stick towards `goal` until the walker is within `reach` of it, then lets go.
    bool WalkTo(glm::vec2 goal, float reach) {
        eng::Joystick* stick = scene().FindObjectOfType<eng::Joystick>();
        eng::UiRect r = stick->GetComponent<eng::RectTransform>()->WorldRect();
        const glm::vec2 centre = r.center();
        const float radius = std::min(r.width, r.height) * 0.5f;
        eng::Input& in = t.engine->input();
        glm::vec2 p = Px(centre);
        in.InjectPointerDown(p.x, p.y);
        bool arrived = false;
        for (int i = 0; i < 600 && !arrived; ++i) {
            glm::vec2 d = goal - Walker();
            arrived = glm::length(d) < reach;
            // Stick up is world +z, stick right world +x; ease off close to the goal.
            glm::vec2 dir =
                arrived ? glm::vec2(0) : d / glm::length(d) * std::min(1.0f, glm::length(d) / 2.0f + 0.2f);
            p = Px(centre + dir * radius);
            in.InjectPointerMove(p.x, p.y);
            t.Frame();
        }
        in.InjectPointerUp(p.x, p.y);
        t.Frame();
        return arrived;
    }
    void Tap(const eng::GameObject& widget) {
        glm::vec2 p = Px(widget.GetComponent<eng::RectTransform>()->WorldRect().center());
        t.engine->input().InjectPointerDown(p.x, p.y);
        t.Frame();
        t.engine->input().InjectPointerUp(p.x, p.y);
        t.Frame();
    }
};

}  // namespace

TEST(MiniGameRunTest, WonRaceAtLevelFourBuildsFactoryZeroAndGoesOnToTheNextRace) {
    Journey run;
    sb::GameSetup setup(*run.t.engine);
    sb::MiniGameScene::Register(*run.t.engine);
    const int countLv = sb::ContentTemplates::LevelCount(run.t.engine->resources());
    ASSERT_GE(countLv, 3);
    const int template4 = std::min(4, countLv);
    sb::Pref::SetCurrentLevel(4);
    sb::Pref::SetLevel(template4);

    ASSERT_TRUE(
        run.FramesUntil([&] { return run.SceneName() == "Playing" && sb::GameController::ins; }, 600));
    run.t.Run(0.5f);

    // The player crosses the finish first: the count of finishers gives its place, then the result.
    sb::GameController& game = *sb::GameController::ins;
    sb::Pref::SetCountWin();
    game.AudioFinish();
    game.SetFinish();
    EXPECT_TRUE(game.isWin);
    EXPECT_EQ(game.doladWin, 600);
    // Leaving the result screen banks the reward and, from display level 4, opens the mini-game.
    sb::CanvaManagers::ins->SetDolad(game.doladWin);
    game.NextLv();
    ASSERT_TRUE(run.FramesUntil([&] { return run.SceneName() == "MiniGame"; }, 3));
    run.t.Frame();
    EXPECT_EQ(sb::Pref::GetMoneyMapStart(), 600);
    EXPECT_EQ(sb::Pref::GetCurrentLevel(), 4);

    // Walk onto the pile, wait for all six bills, then to the pay zone of plot 0.
    sb::GetMoneys& pile = *run.scene().Find("Money pile 0")->GetComponent<sb::GetMoneys>();
    EXPECT_EQ(pile.Moneys, 600);
    const glm::vec3 pilePos = pile.transform().position();
    ASSERT_TRUE(run.WalkTo({pilePos.x, pilePos.z}, 1.0f));
    ASSERT_TRUE(run.FramesUntil([&] { return sb::proccessMoney::ins->Moneys == 600; }, 120));
    sb::BuildFactory& plot =
        *sb::MapMiniGameManager::instance->minigames[0]->GetComponent<sb::BuildFactory>();
    const glm::vec3 pad = plot.target->transform().position();
    ASSERT_TRUE(run.WalkTo({pad.x, pad.z}, 1.0f));
    ASSERT_TRUE(run.FramesUntil([] { return sb::Pref::GetIdFactoryBuildGame() == 1; }, 120));
    EXPECT_EQ(sb::Pref::GetMoneyMapStart(), 0);
    EXPECT_EQ(sb::Pref::GetCoin(), 200);
    EXPECT_EQ(sb::Pref::GetMoneyPlayer(), 0);

    // The run button, shown 3 s after the scene started, leads to the next race.
    run.t.Run(3.0f);
    eng::GameObject& button = sb::UiMiniGame::Ins->Btn_Run->gameObject();
    ASSERT_TRUE(button.activeSelf());
    run.Tap(button);
    ASSERT_TRUE(run.FramesUntil([&] { return run.SceneName() == "Playing"; }, 3));
    EXPECT_EQ(sb::Pref::GetCurrentLevel(), 5);
    if (4 < countLv)
        EXPECT_EQ(sb::Pref::GetLevel(), template4 + 1);
    else
        EXPECT_TRUE(sb::Pref::GetLevel() >= 2 && sb::Pref::GetLevel() <= countLv);

    // The start screen of that race offers upgrades; the first offer's coin button spends 110 of the 200.
    ASSERT_TRUE(run.FramesUntil([] { return sb::UpdateVehicle::ins && sb::GameController::ins; }, 10));
    run.t.Frame();
    sb::UpdateVehicle& offers = *sb::UpdateVehicle::ins;
    const int v = offers.target[0];
    ASSERT_GE(v, 0);
    EXPECT_EQ(offers.textCoins[0]->text, "110");
    sb::GetSpeed& lookup = *sb::GameController::ins->MoveController->GetSpeed;
    int fastest = 0;  // the topography where a tenth of the vehicle's speed is largest
    for (int k = 1; k < 14; ++k)
        if (lookup.BaseSpeed(v, k) > lookup.BaseSpeed(v, fastest)) fastest = k;
    sb::Pref::SetTopographicPref(fastest);
    const int before = lookup.GetSpeedVeheicle(v);
    ASSERT_GE(before, 10);
    eng::GameObject& byCoin = *sb::CanvaManagers::ins->ButtonUpdatesByCoin[0];
    ASSERT_TRUE(byCoin.activeInHierarchy());
    run.Tap(byCoin);
    EXPECT_EQ(sb::Pref::GetCoin(), 90);
    EXPECT_EQ(sb::CanvaManagers::ins->textCoin->text, "90");
    EXPECT_EQ(sb::Pref::GetVehUpdate(v), 1);
    EXPECT_EQ(setup.upgrades()->dataVehicle[static_cast<size_t>(v)], 1);
    EXPECT_EQ(lookup.GetSpeedVeheicle(v), before + before / 10);
    sb::Pref::Close();
}

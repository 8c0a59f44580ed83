// The layout helpers: the scaler match chooser, the aspect scalers, the sprite sorter and the developer
// toggles.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/ui/HelperDev/CanvasScaler.h"
#include "game/ui/LayerSorter.h"
#include "game/ui/ObjScaler.h"
#include "game/ui/ScalerUI.h"
#include "game/ui/TurnSky.h"
#include "game/ui/TurnUi.h"
#include "game/ui/test.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

// Puts each layout helper in a small scene without a race and checks the number it computes or the
// objects it switches. The scaler tests set the screen size before loading, because the results
// are checked right after the scene comes up. The developer scaler and the sprite sorter go on
// working afterwards, so those tests change an input, step frames and look again. The toggles are
// called directly, as a button would call them.
TEST(UiLayoutHelpersTest, ScalersFollowTheScreenAspect) {
    struct Case {
        int w, h;
        float match, ratio;
    };
    // The ratio is 720 over the height, divided by 1280 over the width. For 1920 x 1080 both parts
    // are 0.667, giving 1; for 1080 x 1920 it is 0.375 / 1.185, about 0.316. The match is all
    // height on the wide screen and all width on the tall one.
    for (const Case c : std::vector<Case>{{1920, 1080, 1.0f, 1.0f},
                                          {1080, 1920, 0.0f, (720.0f / 1920) / (1280.0f / 1080)}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        TestEngine t("scalers");
        t.engine->app().SetScreenSize(c.w, c.h);
        eng::CanvasScaler* scaler = nullptr;
        sb::ObjScaler* obj = nullptr;
        t.LoadScene("S", [&](eng::Scene& s) {
            eng::GameObject& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<eng::Canvas>();
            scaler = &canvas.AddComponent<eng::CanvasScaler>();
            // Neither expected result is 0.5, so the check passes only if the chooser wrote the
            // value.
            scaler->matchWidthOrHeight = 0.5f;
            canvas.AddComponent<sb::ScalerUI>();
            eng::GameObject& sprite = s.CreateObject("Sprite");
            obj = &sprite.AddComponent<sb::ObjScaler>();
            // Unequal axes show that the ratio multiplies this scale: on the tall screen x becomes
            // 2 * 0.316 = 0.633 and z becomes 0.316.
            obj->currentScale = {2, 2, 1};
        });
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match);
        EXPECT_NEAR(obj->ratio, c.ratio, 1e-6);
        EXPECT_NEAR(obj->transform().localScale().x, 2 * c.ratio, 1e-5);
        EXPECT_NEAR(obj->transform().localScale().z, c.ratio, 1e-5);
    }
    // The expectations above use the formula itself; this pins it to a plain number worked out by
    // hand.
    EXPECT_NEAR((720.0f / 1920) / (1280.0f / 1080), 0.316f, 0.001f);
}

TEST(UiLayoutHelpersTest, DevCanvasScalerRescalesChildrenOnlyForANewPositiveMatch) {
    TestEngine t("devscaler");
    t.engine->app().SetScreenSize(1080, 1920);
    sb::HelperDev::CanvasScaler* dev = nullptr;
    eng::GameObject* child = nullptr;
    t.LoadScene("S", [&](eng::Scene& s) {
        eng::GameObject& node = s.CreateObject("Node");
        dev = &node.AddComponent<sb::HelperDev::CanvasScaler>();
        child = &s.CreateObject("Child", &node.transform());
        // A scale the helper would not produce by itself, so that any rescale is noticed.
        child->transform().setLocalScale({3, 3, 3});
    });
    // The screen is 1080 x 1920, so a is about 1.185 and b is 0.375. That makes ratio 0.316,
    // ratioChild 3.160 and step, the distance between them, 2.844.
    const float a = 1280.0f / 1080, b = 720.0f / 1920;
    EXPECT_NEAR(dev->ratio, b / a, 1e-6);
    EXPECT_NEAR(dev->ratioChild, a / b, 1e-5);
    EXPECT_NEAR(dev->step, std::fabs(b / a - a / b), 1e-5);
    EXPECT_NEAR(dev->transform().localScale().x, b / a, 1e-6);
    t.Run(0.1f);
    EXPECT_EQ(child->transform().localScale(), glm::vec3(3)) << "match 0 never rescales";
    dev->match = 0.05f;
    t.Frame();
    // With match 0.05 this is 0.316 - 2.844 * 0.05 = 0.174, held within 0 to 1. The child's scale
    // is replaced by it, not multiplied: the old 3 plays no part.
    const float k = std::clamp(b / a - dev->step * 0.05f, 0.0f, 1.0f);
    EXPECT_NEAR(child->transform().localScale().x, k, 1e-6);
    // Putting 3 back by hand makes a second rescale visible; match has not changed, so the helper
    // must leave the child alone.
    child->transform().setLocalScale({3, 3, 3});
    t.Frame();
    EXPECT_EQ(child->transform().localScale(), glm::vec3(3)) << "the same match is applied once";
}

TEST(UiLayoutHelpersTest, LayerSorterDrawsLowerSpritesOverHigherOnes) {
    TestEngine t("sorter");
    sb::LayerSorter* bottom = nullptr;
    sb::LayerSorter* pivot = nullptr;
    eng::Canvas* canvas = nullptr;
    t.LoadScene("S", [&](eng::Scene& s) {
        eng::GameObject& a = s.CreateObject("Bottom");
        a.transform().setPosition({0, 3, 0});
        a.transform().setLocalScale({1, 2, 1});  // the box spans y 2 to 4
        a.AddComponent<eng::MeshRenderer>(eng::MeshKind::Box);
        bottom = &a.AddComponent<sb::LayerSorter>();
        // Sorts by the lower edge of the box, y 2 here, and not by the object's own position at y
        // 3.
        bottom->_sortingSelector = sb::LayerSorter::SortingOrigin::Bottom;
        eng::GameObject& b = s.CreateObject("Pivot");
        b.transform().setPosition({7, -3.5f, 0});
        b.AddComponent<eng::MeshRenderer>(eng::MeshKind::Box);
        pivot = &b.AddComponent<sb::LayerSorter>();
        // The order is 2 - y / precision + offset. Halving the precision doubles the effect of
        // height: -3.5 / 0.5 = -7, so the order is 2 + 7 + 1 = 10.
        pivot->_precision = 0.5f;
        pivot->_offset = 1;
        // With this set, the same order also goes to the canvas given below, as well as to the
        // sprite's own renderer.
        pivot->isCanvas = true;
        canvas = &s.CreateObject("Canvas").AddComponent<eng::Canvas>();
        pivot->canvas = canvas;
    });
    EXPECT_EQ(bottom->_renderer->sortingOrder, 0) << "2 - 2 / 1 + 0";
    EXPECT_EQ(pivot->_renderer->sortingOrder, 10) << "2 + 3.5 / 0.5 + 1";
    EXPECT_EQ(canvas->sortingOrder, 10);
    // 2 + 0.9 = 2.9 comes out as 2, and 2 - 2.9 = -0.9 in the next line comes out as 0, where
    // rounding down would give -1.
    EXPECT_EQ(bottom->OrderFor(-0.9f), 2) << "truncated toward zero";
    EXPECT_EQ(bottom->OrderFor(2.9f), 0);

    bottom->transform().setPosition({0, 6, 0});  // bottom at y 5
    // Longer than the 0.1 s between sorts, so one has surely taken place: 2 - 5 = -3.
    t.Run(0.12f);
    EXPECT_EQ(bottom->_renderer->sortingOrder, -3);
    // The lower edge is now at y 9, which stands for 2 - 9 = -7, but a single frame is too short
    // for the next sort to be due.
    bottom->transform().setPosition({0, 10, 0});
    t.Frame();
    EXPECT_EQ(bottom->_renderer->sortingOrder, -3) << "re-sorted at most every 0.1 s";
    t.Run(0.12f);
    EXPECT_EQ(bottom->_renderer->sortingOrder, -7);
}

TEST(UiLayoutHelpersTest, DeveloperTogglesSwitchTheirObjects) {
    TestEngine t("toggles");
    sb::TurnUi* ui = nullptr;
    sb::TurnSky* sky = nullptr;
    sb::test* pair = nullptr;
    eng::Camera* camera = nullptr;
    std::vector<eng::GameObject*> hud;
    eng::GameObject* nui = nullptr;
    eng::Animator* anims[2] = {};
    eng::GameObject* games[2] = {};
    t.LoadScene("S", [&](eng::Scene& s) {
        for (const char* n : {"InGame", "InGame2", "InGame3"}) hud.push_back(&s.CreateObject(n));
        // One of the three starts hidden, so the first press has to set them all to one state;
        // flipping each on its own would show this one.
        hud[1]->SetActive(false);
        ui = &s.CreateObject("TurnUi").AddComponent<sb::TurnUi>();
        ui->InGame = hud[0];
        ui->InGame2 = hud[1];
        ui->InGame3 = hud[2];
        camera = &s.CreateObject("Camera").AddComponent<eng::Camera>();
        nui = &s.CreateObject("Nui");
        sky = &s.CreateObject("TurnSky").AddComponent<sb::TurnSky>();
        sky->Nui = nui;
        // Both animators share one controller, yet each keeps its own "status", which is what the
        // checks on single animators rely on.
        auto c = std::make_shared<eng::AnimatorController>();
        for (int i = 0; i < 2; ++i) {
            games[i] = &s.CreateObject("Game" + std::to_string(i + 1));
            anims[i] = &games[i]->AddComponent<eng::Animator>();
            anims[i]->setController(c);
        }
        pair = &s.CreateObject("test").AddComponent<sb::test>();
        // The wiring matters for the crosswise effect: Btn_Set1 shows game1 and sets the status on
        // animator2, whose object then leaves; Btn_Set2 does the reverse.
        pair->animator1 = anims[0];
        pair->animator2 = anims[1];
        pair->game1 = games[0];
        pair->game2 = games[1];
    });
    ui->Btn_turnUi();
    for (auto* o : hud) EXPECT_FALSE(o->activeSelf()) << o->name();
    ui->Btn_turnUi();
    for (auto* o : hud) EXPECT_TRUE(o->activeSelf()) << o->name();

    EXPECT_TRUE(sky->check);
    sky->Btn_turnSky();
    // The first press goes from the first sky to the second and hides Nui; the next press undoes
    // both.
    EXPECT_EQ(camera->skyTop, sky->material2.top);
    EXPECT_FALSE(nui->activeSelf());
    sky->Btn_turnSky();
    EXPECT_EQ(camera->skyHorizon, sky->material1.horizon);
    EXPECT_TRUE(nui->activeSelf());

    // Hidden first, so that seeing it active after the press is the work of Btn_Set1.
    games[0]->SetActive(false);
    pair->Btn_Set1();
    EXPECT_TRUE(games[0]->activeSelf());
    EXPECT_EQ(anims[1]->GetInteger("status"), 1);
    // The leaving object stays for its last second: still there at 0.9 s, gone by 1.05 s.
    t.Run(0.9f);
    EXPECT_TRUE(games[1]->activeSelf());
    t.Run(0.15f);
    EXPECT_FALSE(games[1]->activeSelf()) << "game2 hidden a second later";
    // game2 was hidden by the first press, so this also shows that a hidden object is brought
    // back.
    pair->Btn_Set2();
    EXPECT_TRUE(games[1]->activeSelf());
    EXPECT_EQ(anims[0]->GetInteger("status"), 1);
    t.Run(1.05f);
    EXPECT_FALSE(games[0]->activeSelf());
}

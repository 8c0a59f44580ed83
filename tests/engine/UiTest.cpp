#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

// The test engine's window is 540 x 960 pixels; canvases use 1080 x 1920 reference units (scale 0.5).
eng::Canvas& MakeCanvas(eng::Scene& s, const std::string& name, int order = 0) {
    auto& go = s.CreateObject(name);
    auto& c = go.AddComponent<eng::Canvas>();
    c.sortingOrder = order;
    go.AddComponent<eng::CanvasScaler>();
    return c;
}

// A button with its image, placed by centre and size in canvas units.
eng::Button& MakeButton(eng::Scene& s, eng::Transform& parent, const std::string& name, glm::vec2 centre,
                        glm::vec2 size, int* clicks) {
    auto& go = s.CreateObject(name, &parent);
    go.AddComponent<eng::RectTransform>().Place({0, 0}, size, centre - size * 0.5f);
    go.AddComponent<eng::Image>();
    auto& b = go.AddComponent<eng::Button>();
    if (clicks) b.onClick.AddListener([clicks] { ++*clicks; });
    return b;
}

// Window pixels of a canvas point on the 540 x 960 window.
glm::vec2 Px(glm::vec2 canvas) { return {canvas.x * 0.5f, 960.0f - canvas.y * 0.5f}; }

void Press(TestEngine& t, glm::vec2 down, glm::vec2 up) {
    auto& in = t.engine->input();
    in.BeginFrame();
    in.InjectPointerDown(down.x, down.y);
    t.engine->ui().ProcessInput(in, t.engine->scenes());
    in.BeginFrame();
    in.InjectPointerUp(up.x, up.y);
    t.engine->ui().ProcessInput(in, t.engine->scenes());
}

}  // namespace

TEST(UiTest, CanvasScalerFollowsTheScreen) {
    eng::CanvasScaler scaler;
    struct Case {
        int w, h;
        float match, scale;
    };
    for (Case c :
         {Case{1080, 1920, 0, 1}, Case{540, 960, 0, 0.5f}, Case{540, 960, 1, 0.5f}, Case{1080, 2340, 0, 1},
          Case{1080, 2340, 1, 2340.0f / 1920}, Case{2160, 960, 0.5f, 1}, Case{0, 960, 0, 1}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match));
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactor(c.w, c.h), c.scale, 1e-5);
    }
    scaler.uiScaleMode = eng::CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 2;
    EXPECT_FLOAT_EQ(scaler.ScaleFactor(540, 960), 2);
}

TEST(UiTest, RectsFollowAnchorsPivotAndParentScale) {
    TestEngine t;
    eng::RectTransform *bottom = nullptr, *inset = nullptr, *inner = nullptr;
    eng::Canvas* canvas = nullptr;
    t.LoadScene("Ui", [&](eng::Scene& s) {
        canvas = &MakeCanvas(s, "Canvas");
        auto& tr = canvas->transform();
        // A round button at the bottom centre, 300 wide, lifted 40.
        bottom = &s.CreateObject("Bottom", &tr).AddComponent<eng::RectTransform>();
        bottom->Place({0.5f, 0}, {300, 300}, {0, 40});
        // A panel stretched over the canvas with 100 units of inset, scaled by half about its centre.
        auto& panel = s.CreateObject("Panel", &tr);
        inset = &panel.AddComponent<eng::RectTransform>();
        inset->Stretch();
        inset->sizeDelta = {-200, -200};
        panel.transform().setLocalScale({0.5f, 0.5f, 1});
        // Its child in the top-right corner, pivot at its own top-right.
        inner = &s.CreateObject("Inner", &panel.transform()).AddComponent<eng::RectTransform>();
        inner->anchorMin = inner->anchorMax = inner->pivot = {1, 1};
        inner->sizeDelta = {200, 100};
    });
    EXPECT_EQ(canvas->CanvasSize(), glm::vec2(1080, 1920));
    auto expect = [](eng::UiRect r, float x, float y, float w, float h) {
        EXPECT_NEAR(r.x, x, 1e-3);
        EXPECT_NEAR(r.y, y, 1e-3);
        EXPECT_NEAR(r.width, w, 1e-3);
        EXPECT_NEAR(r.height, h, 1e-3);
    };
    expect(bottom->WorldRect(), 390, 40, 300, 300);
    expect(inset->WorldRect(), 540 - 220, 960 - 430, 440, 860);
    expect(inner->WorldRect(), 540 + 220 - 100, 960 + 430 - 50, 100, 50);
    // A taller phone with width matching: the canvas grows, bottom anchors stay at the bottom.
    expect(bottom->WorldRect(1080, 2340), 390, 40, 300, 300);
    EXPECT_EQ(canvas->CanvasSize(1080, 2340), glm::vec2(1080, 2340));
}

TEST(UiTest, PointerReachesTheTopmostInteractableWidget) {
    TestEngine t;
    int clicksA = 0, clicksHidden = 0, clicksLocked = 0, clicksTop = 0;
    eng::Button *a = nullptr, *hidden = nullptr, *locked = nullptr, *passThrough = nullptr, *top = nullptr;
    eng::CanvasGroup* group = nullptr;
    t.LoadScene("Ui", [&](eng::Scene& s) {
        // Created first, drawn last: the overlay canvas sorts above the main one.
        auto& overlay = MakeCanvas(s, "Overlay", 5);
        auto& main = MakeCanvas(s, "Main", 0);
        auto& tr = main.transform();
        a = &MakeButton(s, tr, "A", {540, 300}, {400, 200}, &clicksA);
        // Later siblings overlapping A.
        hidden = &MakeButton(s, tr, "Hidden", {540, 300}, {400, 200}, &clicksHidden);
        hidden->gameObject().SetActive(false);
        locked = &MakeButton(s, tr, "Locked", {640, 300}, {200, 200}, &clicksLocked);
        locked->interactable = false;
        auto& holder = s.CreateObject("Group", &tr);
        group = &holder.AddComponent<eng::CanvasGroup>();
        group->blocksRaycasts = false;
        passThrough = &MakeButton(s, holder.transform(), "PassThrough", {440, 300}, {200, 200}, nullptr);
        // A caption over A lets the pointer through.
        auto& caption = s.CreateObject("Caption", &a->transform());
        caption.AddComponent<eng::RectTransform>().Stretch();
        caption.AddComponent<eng::Text>().text = "GO";
        // The overlay's button covers A's right end.
        top = &MakeButton(s, overlay.transform(), "Top", {740, 300}, {40, 40}, &clicksTop);
    });
    auto& ui = t.engine->ui();
    auto& scenes = t.engine->scenes();

    EXPECT_EQ(ui.HitTest(Px({400, 300}).x, Px({400, 300}).y, scenes),
              a);  // under the group that lets rays by
    EXPECT_EQ(ui.HitTest(Px({360, 300}).x, Px({360, 300}).y, scenes), a);        // hidden button ignored
    EXPECT_EQ(ui.HitTest(Px({600, 300}).x, Px({600, 300}).y, scenes), nullptr);  // locked button blocks
    EXPECT_EQ(ui.HitTest(Px({740, 300}).x, Px({740, 300}).y, scenes), top);      // higher sorting order
    EXPECT_EQ(ui.HitTest(Px({540, 700}).x, Px({540, 700}).y, scenes), nullptr);  // nothing there

    Press(t, Px({400, 300}), Px({420, 310}));
    Press(t, Px({600, 300}), Px({600, 300}));
    Press(t, Px({740, 300}), Px({740, 300}));
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksLocked, 0);
    EXPECT_EQ(clicksHidden, 0);
    EXPECT_EQ(clicksTop, 1);

    // A click needs the release over the same button it went down on.
    Press(t, Px({400, 300}), Px({540, 700}));
    Press(t, Px({540, 700}), Px({400, 300}));
    EXPECT_EQ(clicksA, 1);

    // A group that turns interactable off takes its buttons out but still blocks.
    group->blocksRaycasts = true;
    group->interactable = false;
    EXPECT_EQ(ui.HitTest(Px({400, 300}).x, Px({400, 300}).y, scenes), nullptr);

    // Click() itself honours interactable and active.
    EXPECT_TRUE(a->Click());
    EXPECT_FALSE(locked->Click());
    EXPECT_FALSE(hidden->Click());
    EXPECT_EQ(clicksA, 2);
    a->onClick.RemoveAllListeners();
    a->Click();
    EXPECT_EQ(clicksA, 2);
}

TEST(UiTest, JoystickAxesFollowADragThatStartsInside) {
    TestEngine t;
    eng::Joystick* stick = nullptr;
    eng::RectTransform* knob = nullptr;
    t.LoadScene("Ui", [&](eng::Scene& s) {
        auto& canvas = MakeCanvas(s, "Canvas");
        auto& go = s.CreateObject("Stick", &canvas.transform());
        go.AddComponent<eng::RectTransform>().Place({0.5f, 0}, {400, 400}, {0, 200});  // centre (540, 400)
        go.AddComponent<eng::Image>();
        stick = &go.AddComponent<eng::Joystick>();
        knob = &s.CreateObject("Knob", &go.transform()).AddComponent<eng::RectTransform>();
        stick->handle = knob;
    });
    auto& in = t.engine->input();
    auto& ui = t.engine->ui();
    auto& scenes = t.engine->scenes();
    auto step = [&](auto inject, glm::vec2 canvas) {
        in.BeginFrame();
        glm::vec2 p = Px(canvas);
        (in.*inject)(p.x, p.y);
        ui.ProcessInput(in, scenes);
    };

    step(&eng::Input::InjectPointerDown, {540, 400});
    EXPECT_TRUE(stick->isHeld());
    EXPECT_EQ(stick->Direction(), glm::vec2(0));
    step(&eng::Input::InjectPointerMove, {640, 400});  // half the radius to the right
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4);
    EXPECT_NEAR(stick->Vertical(), 0.0f, 1e-4);
    EXPECT_NEAR(knob->anchoredPosition().x, 100, 1e-3);
    step(&eng::Input::InjectPointerMove, {540, 1400});  // far above, outside the stick: clamped to the rim
    EXPECT_NEAR(stick->Horizontal(), 0.0f, 1e-4);
    EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-4);
    step(&eng::Input::InjectPointerMove, {545, 402});  // inside the dead zone
    EXPECT_EQ(stick->Direction(), glm::vec2(0));
    step(&eng::Input::InjectPointerMove, {340, 400});
    EXPECT_NEAR(stick->Horizontal(), -1.0f, 1e-4);
    step(&eng::Input::InjectPointerUp, {340, 400});
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(stick->Direction(), glm::vec2(0));
    EXPECT_EQ(knob->anchoredPosition(), glm::vec2(0));

    // A drag that starts outside the stick moves nothing.
    step(&eng::Input::InjectPointerDown, {100, 1500});
    step(&eng::Input::InjectPointerMove, {540, 400});
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(stick->Direction(), glm::vec2(0));
}

TEST(UiTest, SliderValueClampsNotifiesOnChangeAndDrivesItsFill) {
    TestEngine t;
    eng::Slider* slider = nullptr;
    eng::RectTransform* fill = nullptr;
    t.LoadScene("Ui", [&](eng::Scene& s) {
        auto& canvas = MakeCanvas(s, "Canvas");
        auto& go = s.CreateObject("Bar", &canvas.transform());
        go.AddComponent<eng::RectTransform>().Place({0, 1}, {1000, 50}, {40, -40});  // x 40..1040
        go.AddComponent<eng::Image>();
        slider = &go.AddComponent<eng::Slider>();
        fill = &s.CreateObject("Fill", &go.transform()).AddComponent<eng::RectTransform>();
        slider->fillRect = fill;
    });
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    slider->setValue(0.25f);
    slider->setValue(0.25f);
    slider->setValue(3);
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);

    // Dragging sets the value from the pointer's place along the bar.
    Press(t, Px({790, 1855}), Px({790, 1855}));
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
    slider->interactable = false;
    Press(t, Px({290, 1855}), Px({290, 1855}));
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
}

// The draw list finds every shown root canvas once, wherever it lives: made in a scene's build or later,
// kept across loads or not, hidden, disabled or destroyed; a canvas under another is part of the outer one.
TEST(UiTest, DrawListTakesEveryShownRootCanvasOnce) {
    TestEngine t;
    eng::Canvas* main = nullptr;
    t.LoadScene("Ui", [&](eng::Scene& s) {
        main = &MakeCanvas(s, "Main", 0);
        MakeButton(s, main->transform(), "A", {540, 300}, {400, 200}, nullptr);
        auto& inner = s.CreateObject("Inner", &main->transform());
        inner.AddComponent<eng::Canvas>();
        MakeButton(s, inner.transform(), "B", {540, 600}, {400, 200}, nullptr);
    });
    auto drawn = [&] {
        std::vector<std::string> out;
        for (const auto& item : t.engine->ui().DrawList(t.engine->scenes()))
            out.push_back(item.canvas->gameObject().name() + "/" + item.graphic->gameObject().name());
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(drawn(), (Names{"Main/A", "Main/B"}));

    eng::Scene& scene = *t.engine->scenes().activeScene();
    eng::Canvas& hud = MakeCanvas(scene, "Hud", -1);  // made during play, below the main canvas
    MakeButton(scene, hud.transform(), "C", {540, 900}, {400, 200}, nullptr);
    t.engine->scenes().DontDestroyOnLoad(hud.gameObject());
    EXPECT_EQ(drawn(), (Names{"Hud/C", "Main/A", "Main/B"}));
    main->setEnabled(false);
    EXPECT_EQ(drawn(), (Names{"Hud/C"}));
    main->setEnabled(true);
    hud.gameObject().SetActive(false);
    EXPECT_EQ(drawn(), (Names{"Main/A", "Main/B"}));
    hud.gameObject().SetActive(true);

    t.LoadScene("Empty", [](eng::Scene&) {});  // the main canvas goes with its scene, the kept one stays
    EXPECT_EQ(drawn(), (Names{"Hud/C"}));
    t.engine->scenes().persistentScene().DestroyImmediate(hud.gameObject());
    EXPECT_TRUE(drawn().empty());
}

TEST(UiTest, DrawListTintsEachWidgetsTargetGraphicThroughItsGroups) {
    TestEngine t;
    eng::Button *knobOwner = nullptr, *holder = nullptr;
    eng::CanvasGroup* locked = nullptr;
    t.LoadScene("Ui", [&](eng::Scene& s) {
        // A canvas under a plain object whose widget targets a graphic inside the canvas.
        auto& top = s.CreateObject("Holder");
        holder = &top.AddComponent<eng::Button>();
        eng::Canvas& canvas = MakeCanvas(s, "Canvas");
        canvas.transform().setParent(&top.transform());
        auto& badge = s.CreateObject("Badge", &canvas.transform());
        holder->targetGraphic = &badge.AddComponent<eng::Image>();

        // A widget whose target is a knob two levels below it (a slider's handle).
        knobOwner = &MakeButton(s, canvas.transform(), "Slider", {300, 300}, {200, 100}, nullptr);
        auto& area = s.CreateObject("Area", &knobOwner->transform());
        auto& knob = s.CreateObject("Knob", &area.transform());
        knobOwner->targetGraphic = &knob.AddComponent<eng::Image>();
        knobOwner->colors.normal = {0.9f, 1, 1, 1};

        // Widgets under a group that locks input, one of them behind a group that ignores its parents.
        auto& panel = s.CreateObject("Panel", &canvas.transform());
        locked = &panel.AddComponent<eng::CanvasGroup>();
        MakeButton(s, panel.transform(), "InGroup", {300, 600}, {200, 100}, nullptr);
        MakeButton(s, panel.transform(), "Ignoring", {700, 600}, {200, 100}, nullptr)
            .gameObject()
            .AddComponent<eng::CanvasGroup>()
            .ignoreParentGroups = true;
    });
    auto tints = [&] {
        std::vector<std::pair<std::string, glm::vec4>> out;
        for (const auto& item : t.engine->ui().DrawList(t.engine->scenes()))
            out.emplace_back(item.graphic->gameObject().name(), item.tint);
        return out;
    };
    const glm::vec4 white(1.0f), knob = knobOwner->colors.normal, off = knobOwner->colors.disabled;
    using Tints = std::vector<std::pair<std::string, glm::vec4>>;
    locked->interactable = false;
    holder->interactable = false;
    // The slider's own image is not its target (white); its knob takes its tint.
    EXPECT_EQ(
        tints(),
        (Tints{{"Badge", off}, {"Slider", white}, {"Knob", knob}, {"InGroup", off}, {"Ignoring", white}}));
    locked->interactable = true;
    holder->interactable = true;
    knobOwner->interactable = false;
    EXPECT_EQ(
        tints(),
        (Tints{{"Badge", white}, {"Slider", white}, {"Knob", off}, {"InGroup", white}, {"Ignoring", white}}));
}

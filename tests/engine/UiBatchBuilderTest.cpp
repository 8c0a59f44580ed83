#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/internal/DrawListBuilder.h"
#include "engine/render/internal/GlyphAtlas.h"
#include "engine/render/internal/UiBatchBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

std::vector<std::string> FontFolders() {
    return {SWITCHBACK_BUILD_FONTS, "/usr/share/fonts/truetype/dejavu"};
}

// A 1080 x 1920 reference canvas; the test engine's screen is 540 x 960, so one unit is half a pixel.
eng::GameObject& MakeCanvas(eng::Scene& s, int order = 0) {
    auto& go = s.CreateObject("Canvas");
    go.AddComponent<eng::Canvas>().sortingOrder = order;
    go.AddComponent<eng::CanvasScaler>();
    return go;
}

eng::RectTransform& Centred(eng::GameObject& go, glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    auto& rt = go.AddComponent<eng::RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = size;
    rt.setAnchoredPosition(position);
    return rt;
}

eng::UiDrawList BuildUi(TestEngine& t, eng::GlyphAtlas* atlas = nullptr,
                        const eng::DrawList* scene = nullptr) {
    eng::UiBatchBuilder b(atlas);
    eng::UiDrawList out;
    b.Build(t.engine->ui().DrawList(t.engine->scenes()), 540, 960, scene, out);
    return out;
}

glm::vec2 Min(const eng::UiDrawList& l, int quad) {
    glm::vec2 m(1e9f);
    for (int i = 0; i < 4; ++i) m = glm::min(m, l.vertices[quad * 4 + i].position);
    return m;
}
glm::vec2 Max(const eng::UiDrawList& l, int quad) {
    glm::vec2 m(-1e9f);
    for (int i = 0; i < 4; ++i) m = glm::max(m, l.vertices[quad * 4 + i].position);
    return m;
}

}  // namespace

TEST(UiBatchBuilderTest, ImagesScaleFromTheReferenceResolutionWithRoundedCorners) {
    TestEngine t;
    t.LoadScene("S", [](eng::Scene& s) {
        auto& canvas = MakeCanvas(s);
        auto& button = s.CreateObject("Button", &canvas.transform());
        Centred(button, {0.5f, 0}, {600, 220}, {0, 200});
        auto& img = button.AddComponent<eng::Image>();
        img.color = {1, 0.5f, 0, 1};
        img.cornerRadius = 40;
        // A child scaled up by a tween, as a popping button is.
        auto& badge = s.CreateObject("Badge", &button.transform());
        Centred(badge, {1, 1}, {100, 100}, {0, 0});
        badge.transform().setLocalScale({2, 2, 1});
        badge.AddComponent<eng::Image>();
    });
    eng::UiDrawList ui = BuildUi(t);
    ASSERT_EQ(ui.quads, 2);
    ASSERT_EQ(ui.batches.size(), 1u);
    EXPECT_EQ(ui.batches[0].indexCount, 12);
    EXPECT_EQ(Min(ui, 0), glm::vec2(120, 805));
    EXPECT_EQ(Max(ui, 0), glm::vec2(420, 915));
    const eng::UiVertex& v = ui.vertices[0];
    EXPECT_EQ(glm::vec3(v.shape), glm::vec3(150, 55, 20));  // half size and radius in pixels
    EXPECT_EQ(v.shape.w, 0);                                // a shape, not a glyph
    EXPECT_EQ(v.fill.x, 0);                                 // full: no fill cut
    EXPECT_EQ(v.color[0], 255);
    EXPECT_EQ(v.color[1], 128);
    // The badge: 100 units doubled, centred on the button's top-right corner (420, 805).
    EXPECT_EQ(Min(ui, 1), glm::vec2(370, 755));
    EXPECT_EQ(Max(ui, 1), glm::vec2(470, 855));
    EXPECT_EQ(ui.vertices[4].shape.x, 50);
}

TEST(UiBatchBuilderTest, GroupsFadeAndWidgetsShowPressedAndDisabledLooks) {
    TestEngine t;
    eng::CanvasGroup* group = nullptr;
    eng::Button *pressMe = nullptr, *off = nullptr;
    t.LoadScene("S", [&](eng::Scene& s) {
        auto& canvas = MakeCanvas(s);
        auto& panel = s.CreateObject("Panel", &canvas.transform());
        panel.AddComponent<eng::RectTransform>().Stretch();
        group = &panel.AddComponent<eng::CanvasGroup>();
        auto make = [&](const char* name, float x) {
            auto& go = s.CreateObject(name, &panel.transform());
            Centred(go, {0.5f, 0.5f}, {200, 200}, {x, 0});
            go.AddComponent<eng::Image>().color = {1, 1, 1, 1};
            return &go.AddComponent<eng::Button>();
        };
        pressMe = make("Press", -300);
        off = make("Off", 300);
        off->interactable = false;
    });
    // Press the first button (centred at pixel (120, 480)) and keep holding.
    auto& in = t.engine->input();
    in.BeginFrame();
    in.InjectPointerDown(120, 480);
    t.engine->ui().ProcessInput(in, t.engine->scenes());
    ASSERT_TRUE(pressMe->isPressed());

    group->alpha = 0.5f;
    eng::UiDrawList ui = BuildUi(t);
    ASSERT_EQ(ui.quads, 2);
    auto rgba = [&](int quad) {
        const uint8_t* c = ui.vertices[quad * 4].color;
        return glm::ivec4(c[0], c[1], c[2], c[3]);
    };
    const int pressed = std::lround(0.78f * 255), half = std::lround(0.5f * 255),
              quarter = std::lround(0.25f * 255);
    EXPECT_EQ(rgba(0), glm::ivec4(pressed, pressed, pressed, half));     // pressed tint, group alpha
    EXPECT_EQ(rgba(1), glm::ivec4(pressed, pressed, pressed, quarter));  // disabled tint halves alpha again

    // A group at zero hides everything below it.
    group->alpha = 0;
    EXPECT_EQ(BuildUi(t).quads, 0);
}

TEST(UiBatchBuilderTest, FillAmountsReachTheShader) {
    TestEngine t;
    eng::Image* bar = nullptr;
    t.LoadScene("S", [&](eng::Scene& s) {
        auto& canvas = MakeCanvas(s);
        auto& go = s.CreateObject("Bar", &canvas.transform());
        Centred(go, {0.5f, 1}, {800, 60}, {0, -100});
        bar = &go.AddComponent<eng::Image>();
    });
    struct Case {
        eng::Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        glm::vec4 expect;  // method code, amount, origin, clockwise
    };
    const Case cases[] = {
        {eng::Image::FillMethod::Horizontal, 0, true, 0.25f, {1, 0.25f, 0, 1}},
        {eng::Image::FillMethod::Vertical, 1, true, 0.5f, {2, 0.5f, 1, 1}},
        {eng::Image::FillMethod::Radial360, 2, false, 0.75f, {3, 0.75f, 2, 0}},
        {eng::Image::FillMethod::Radial360, 0, true, 1.0f, {0, 1, 0, 1}},  // full: no cut at all
    };
    for (const Case& c : cases) {
        bar->fillMethod = c.method;
        bar->fillOrigin = c.origin;
        bar->fillClockwise = c.clockwise;
        bar->setFillAmount(c.amount);
        eng::UiDrawList ui = BuildUi(t);
        ASSERT_EQ(ui.quads, 1);
        EXPECT_EQ(ui.vertices[0].fill, c.expect);
    }
    bar->setFillAmount(0);
    EXPECT_EQ(BuildUi(t).quads, 0);
}

TEST(UiBatchBuilderTest, TextBecomesGlyphQuadsInsideItsRect) {
    TestEngine t;
    eng::GlyphAtlas atlas(FontFolders());
    eng::Text* label = nullptr;
    t.LoadScene("S", [&](eng::Scene& s) {
        auto& canvas = MakeCanvas(s);
        auto& go = s.CreateObject("Label", &canvas.transform());
        Centred(go, {0.5f, 0.5f}, {800, 200}, {0, 0});
        label = &go.AddComponent<eng::Text>();
        label->text = "Level 12";
        label->fontSize = 80;
        label->color = {1, 1, 1, 1};
    });
    eng::UiDrawList ui = BuildUi(t, &atlas);
    ASSERT_EQ(ui.quads, 7);  // the space has no ink
    // The rect spans x 70..470, y 430..530 in pixels; glyphs stay inside and are centred.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int q = 0; q < ui.quads; ++q) {
        EXPECT_EQ(ui.vertices[q * 4].shape.w, 1);  // glyph mode
        lo = glm::min(lo, Min(ui, q));
        hi = glm::max(hi, Max(ui, q));
    }
    EXPECT_GT(lo.x, 70);
    EXPECT_LT(hi.x, 470);
    EXPECT_GT(lo.y, 430);
    EXPECT_LT(hi.y, 530);
    EXPECT_NEAR((lo.x + hi.x) / 2, 270, 3);
    EXPECT_NEAR((lo.y + hi.y) / 2, 480, 8);
    // Glyph heights follow the scaled font size: 80 units are 40 pixels, an "L" is most of that.
    float capHeight = Max(ui, 0).y - Min(ui, 0).y;
    EXPECT_GT(capHeight, 25);
    EXPECT_LT(capHeight, 40);

    // Alignment moves the block to the rect's lower right.
    label->alignment = eng::Text::Alignment::LowerRight;
    eng::UiDrawList right = BuildUi(t, &atlas);
    glm::vec2 hi2(-1e9f);
    for (int q = 0; q < right.quads; ++q) hi2 = glm::max(hi2, Max(right, q));
    EXPECT_NEAR(hi2.x, 470, 4);
    EXPECT_GT(hi2.y, 515);
}

// The shadow is a copy of whatever the label says now: a text set later ("LEVEL 1" to "LEVEL 10") gets a
// shadow of the same glyphs, drawn first, moved by the offset (10, -12 units: 5 right, 6 down in pixels).
TEST(UiBatchBuilderTest, ATextShadowCopiesTheCurrentTextUnderIt) {
    TestEngine t;
    eng::GlyphAtlas atlas(FontFolders());
    eng::Text* label = nullptr;
    t.LoadScene("S", [&](eng::Scene& s) {
        auto& canvas = MakeCanvas(s);
        auto& go = s.CreateObject("Label", &canvas.transform());
        Centred(go, {0.5f, 0.5f}, {900, 200}, {0, 0});
        label = &go.AddComponent<eng::Text>();
        label->text = "LEVEL 1";
        label->fontSize = 80;
        label->color = {1, 1, 1, 1};
        label->shadowOffset = {10, -12};
        label->shadowColor = {0, 0, 0, 0.5f};
    });
    BuildUi(t, &atlas);
    label->text = "LEVEL 10";
    eng::UiDrawList ui = BuildUi(t, &atlas);
    ASSERT_EQ(ui.quads, 14);  // seven glyphs with ink, twice
    for (int q = 0; q < 7; ++q) {
        const glm::vec2 shift = Min(ui, q) - Min(ui, q + 7);
        EXPECT_NEAR(shift.x, 5, 0.01) << "glyph " << q;
        EXPECT_NEAR(shift.y, 6, 0.01) << "glyph " << q;
        EXPECT_EQ(ui.vertices[q * 4].color[3], 128);
        EXPECT_EQ(ui.vertices[(q + 7) * 4].color[3], 255);
    }
    // A clear shadow colour draws no copy.
    label->shadowColor = {0, 0, 0, 0};
    EXPECT_EQ(BuildUi(t, &atlas).quads, 7);
}

TEST(UiBatchBuilderTest, WorldSpaceCanvasFollowsTheCamera) {
    TestEngine t;
    eng::GameObject* canvasObj = nullptr;
    t.LoadScene("S", [&](eng::Scene& s) {
        s.CreateObject("Camera").AddComponent<eng::Camera>();
        canvasObj = &s.CreateObject("Emoji canvas");
        canvasObj->transform().setPosition({0, 0, 10});
        canvasObj->transform().setLocalScale({0.01f, 0.01f, 0.01f});
        auto& c = canvasObj->AddComponent<eng::Canvas>();
        c.renderMode = eng::Canvas::RenderMode::WorldSpace;
        canvasObj->AddComponent<eng::RectTransform>().sizeDelta = {200, 200};
        auto& icon = s.CreateObject("Icon", &canvasObj->transform());
        icon.AddComponent<eng::RectTransform>().Stretch();
        icon.AddComponent<eng::Image>();
    });
    eng::DrawList view;
    eng::DrawListBuilder().Build(*eng::RenderRegistry::Find(*t.engine), 540, 960, view);
    eng::UiDrawList ui = BuildUi(t, nullptr, &view);
    ASSERT_EQ(ui.quads, 1);
    glm::vec2 c = (Min(ui, 0) + Max(ui, 0)) * 0.5f;
    EXPECT_NEAR(c.x, 270, 0.5f);
    EXPECT_NEAR(c.y, 480, 0.5f);
    // Behind the camera, or with no view at all, it is left out.
    canvasObj->transform().setPosition({0, 0, -10});
    EXPECT_EQ(BuildUi(t, nullptr, &view).quads, 0);
    EXPECT_EQ(BuildUi(t).quads, 0);
}

// Draws real frames with GLES 3.0 through SDL's offscreen video driver and checks the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/GlEngine.h"
#include "support/TestEngine.h"

namespace {

struct Rect {
    int x0, y0, x1, y1;  // pixels, top-left origin, exclusive ends
};

// The most frequent colour in the rectangle, from 4-bit buckets per channel (averaged inside the bucket).
glm::vec3 DominantColor(const eng::RgbaImage& img, Rect r) {
    std::map<int, std::pair<int, glm::vec3>> buckets;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            eng::Rgba8 p = img.At(x, y);
            int key = (p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4);
            auto& b = buckets[key];
            ++b.first;
            b.second += glm::vec3(p.r, p.g, p.b) / 255.0f;
        }
    std::pair<int, glm::vec3> best{0, glm::vec3(0)};
    for (auto& [key, b] : buckets)
        if (b.first > best.first) best = b;
    return best.first ? best.second / static_cast<float>(best.first) : glm::vec3(-1);
}

bool Near(const glm::vec3& a, const glm::vec3& b, float tol = 0.06f) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(tol)));
}

std::string Str(const glm::vec3& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// A windowed engine on the offscreen driver with the GL renderer, or the reason there is none.
struct GlFixture {
    std::string dataDir = testing_support::FreshTempDir("render");
    std::unique_ptr<eng::Engine> engine;
    eng::GlRenderer* renderer = nullptr;
    std::string skipReason;

    GlFixture() { testing_support::OpenGlEngine(dataDir, engine, renderer, skipReason); }
    ~GlFixture() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    eng::Scene& Load(std::function<void(eng::Scene&)> build) {
        engine->scenes().Register("Render", std::move(build));
        engine->scenes().LoadScene("Render");
        engine->Frame(1.0f / 60.0f);
        return *engine->scenes().activeScene();
    }
    const eng::RgbaImage& Draw() {
        renderer->CaptureNextFrame();
        engine->Frame(1.0f / 60.0f);
        if (const char* dir = std::getenv("SWITCHBACK_SCREENSHOT_DIR")) {
            std::string error;
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            eng::Screenshot::WritePng(renderer->lastCapture(), std::string(dir) + "/" + info->name() + ".png",
                                      error);
        }
        return renderer->lastCapture();
    }
};

const glm::vec3 kSky{0.30f, 0.55f, 0.95f};
const glm::vec4 kGround{0.35f, 0.80f, 0.30f, 1.0f};
const glm::vec4 kButton{1.0f, 0.55f, 0.10f, 1.0f};

eng::GameObject& AddShape(eng::Scene& s, const char* name, eng::MeshKind kind, glm::vec3 pos, glm::vec3 scale,
                          glm::vec4 color) {
    auto& go = s.CreateObject(name);
    go.transform().setPosition(pos);
    go.transform().setLocalScale(scale);
    go.AddComponent<eng::MeshRenderer>(kind, color);
    return go;
}

// The race view: camera behind and above, looking down the track (+z).
eng::Camera& AddRaceCamera(eng::Scene& s, glm::vec3 sky, float depth = 0) {
    auto& target = s.CreateObject("Player");
    auto& cam = s.CreateObject("Main Camera");
    auto& c = cam.AddComponent<eng::Camera>();
    c.skyTop = c.skyHorizon = glm::vec4(sky, 1);
    c.fog = false;
    c.depth = depth;
    auto& follow = cam.AddComponent<eng::FollowCamera>();
    follow.target = &target;
    follow.Snap();
    return c;
}

// A 1080 x 1920 reference canvas with a large round button at the bottom centre.
void AddButtonCanvas(eng::Scene& s, glm::vec4 color) {
    auto& canvasObj = s.CreateObject("Canvas");
    canvasObj.AddComponent<eng::Canvas>();
    canvasObj.AddComponent<eng::CanvasScaler>();
    auto& button = s.CreateObject("Button", &canvasObj.transform());
    auto& rt = button.AddComponent<eng::RectTransform>();
    rt.anchorMin = rt.anchorMax = {0.5f, 0.0f};
    rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = {600, 220};
    rt.setAnchoredPosition({0, 200});
    auto& image = button.AddComponent<eng::Image>();
    image.color = color;
    image.cornerRadius = 110;
    button.AddComponent<eng::Button>();
    auto& label = s.CreateObject("Label", &button.transform());
    label.AddComponent<eng::RectTransform>().Stretch();
    auto& text = label.AddComponent<eng::Text>();
    text.text = "PLAY";
    text.fontSize = 90;
    text.bold = true;
    text.color = {1, 1, 1, 1};
}

}  // namespace

TEST(RenderSmokeTest, RaceFrameShowsSkyGroundShapesAndButton) {
    GlFixture f;
    if (!f.engine) GTEST_SKIP() << f.skipReason;
    eng::Camera* camera = nullptr;
    f.Load([&](eng::Scene& s) {
        camera = &AddRaceCamera(s, kSky);
        AddShape(s, "Ground", eng::MeshKind::Plane, {0, 0, 150}, {60, 1, 400}, kGround);
        // Red on the racer's right (+x), blue on its left: the picture must not be mirrored.
        AddShape(s, "Right", eng::MeshKind::Box, {3, 1, 8}, {2, 2, 2}, {0.9f, 0.15f, 0.1f, 1});
        AddShape(s, "Left", eng::MeshKind::Box, {-3, 1, 8}, {2, 2, 2}, {0.1f, 0.2f, 0.9f, 1});
        AddButtonCanvas(s, kButton);
    });
    const eng::RgbaImage& img = f.Draw();
    ASSERT_EQ(img.width, 540);
    ASSERT_EQ(img.height, 960);

    glm::vec3 top = DominantColor(img, {0, 0, 540, 120});
    EXPECT_TRUE(Near(top, kSky, 0.03f)) << "sky at the top is " << Str(top);
    glm::vec3 ground = DominantColor(img, {0, 600, 540, 760});
    EXPECT_GT(ground.g, ground.r + 0.2f) << "ground at the bottom is " << Str(ground);
    EXPECT_GT(ground.g, ground.b + 0.2f) << "ground at the bottom is " << Str(ground);

    glm::vec3 right = camera->WorldToScreenPoint({3, 1, 8}, 540, 960);
    glm::vec3 left = camera->WorldToScreenPoint({-3, 1, 8}, 540, 960);
    ASSERT_GT(right.x, 270) << "+x must be on the right of the screen";
    ASSERT_LT(left.x, 270);
    auto around = [](glm::vec3 p) {
        return Rect{int(p.x) - 10, int(p.y) - 10, int(p.x) + 10, int(p.y) + 10};
    };
    glm::vec3 red = DominantColor(img, around(right));
    glm::vec3 blue = DominantColor(img, around(left));
    EXPECT_GT(red.r, red.g + 0.3f) << "right box is " << Str(red);
    EXPECT_GT(blue.b, blue.r + 0.3f) << "left box is " << Str(blue);
    // Outward faces are the ones kept: the sunlit top shows above the front face, which faces the camera.
    glm::vec3 topFace = DominantColor(img, around(camera->WorldToScreenPoint({3, 1.97f, 8}, 540, 960)));
    glm::vec3 frontFace = DominantColor(img, around(camera->WorldToScreenPoint({3, 1, 7}, 540, 960)));
    EXPECT_GT(topFace.r, frontFace.r + 0.05f) << "top " << Str(topFace) << " front " << Str(frontFace);

    // The button: 600 x 220 reference units centred 200 units above the bottom, so at 540 x 960 it spans
    // x 120..420 and y 805..915 pixels.
    glm::vec3 button = DominantColor(img, {130, 810, 410, 910});
    EXPECT_TRUE(Near(button, glm::vec3(kButton), 0.03f)) << "button is " << Str(button);
    // Its rounded corners let the ground show through at the rect's very corner.
    glm::vec3 corner = DominantColor(img, {121, 806, 126, 811});
    EXPECT_FALSE(Near(corner, glm::vec3(kButton), 0.1f)) << "corner is " << Str(corner);
    // The white label sits in the middle of the button.
    int white = 0;
    for (int y = 830; y < 890; ++y)
        for (int x = 200; x < 340; ++x)
            white += img.At(x, y).r > 240 && img.At(x, y).g > 240 && img.At(x, y).b > 240;
    EXPECT_GT(white, 200) << "no label pixels on the button";

    const eng::RenderStats& st = f.renderer->stats();
    EXPECT_EQ(st.instances, 3);
    EXPECT_EQ(st.drawCalls, 4);  // sky, the plane, the boxes, the UI
    EXPECT_EQ(st.uiQuads, 5);    // the button and four glyphs
}

// The finish cameras: hidden camera objects with a higher depth take over the picture when shown.
TEST(RenderSmokeTest, ShownCameraWithHighestDepthDraws) {
    GlFixture f;
    if (!f.engine) GTEST_SKIP() << f.skipReason;
    const glm::vec3 race{0.30f, 0.55f, 0.95f}, finish3{0.95f, 0.80f, 0.20f}, finish2{0.85f, 0.30f, 0.75f};
    eng::GameObject *camera2 = nullptr, *camera3 = nullptr;
    f.Load([&](eng::Scene& s) {
        AddRaceCamera(s, race, 0);
        camera3 = &AddRaceCamera(s, finish3, 1).gameObject();
        camera2 = &AddRaceCamera(s, finish2, 2).gameObject();
        camera3->SetActive(false);
        camera2->SetActive(false);
    });
    auto topColor = [&] { return DominantColor(f.Draw(), {0, 0, 540, 100}); };
    EXPECT_TRUE(Near(topColor(), race, 0.03f));
    camera3->SetActive(true);
    EXPECT_TRUE(Near(topColor(), finish3, 0.03f));
    camera2->SetActive(true);
    EXPECT_TRUE(Near(topColor(), finish2, 0.03f));
    camera2->SetActive(false);
    camera3->GetComponent<eng::Camera>()->setEnabled(false);
    EXPECT_TRUE(Near(topColor(), race, 0.03f));
}

// A track under a sky gradient: far shapes sink into the fog, the racer casts a blob shadow.
TEST(RenderSmokeTest, FogSwallowsFarShapesAndRacerCastsShadow) {
    GlFixture f;
    if (!f.engine) GTEST_SKIP() << f.skipReason;
    const glm::vec3 fogColor{0.80f, 0.91f, 1.0f};
    eng::Camera* camera = nullptr;
    f.Load([&](eng::Scene& s) {
        camera = &AddRaceCamera(s, fogColor);
        camera->skyTop = {0.36f, 0.62f, 0.95f, 1};
        camera->fog = true;
        camera->fogColor = glm::vec4(fogColor, 1);
        camera->fogStart = 40;
        camera->fogEnd = 120;
        AddShape(s, "Road", eng::MeshKind::Box, {0, -0.5f, 200}, {10, 1, 400}, {0.55f, 0.55f, 0.6f, 1});
        for (int i = 0; i < 12; ++i) {
            float z = 10.0f + i * 14.0f;
            AddShape(s, "TreeL", eng::MeshKind::Cone, {-8, 2, z}, {3, 4, 3}, {0.2f, 0.6f, 0.25f, 1});
            AddShape(s, "TreeR", eng::MeshKind::Cylinder, {8, 1.5f, z}, {2, 3, 2}, {0.8f, 0.5f, 0.2f, 1});
        }
        AddShape(s, "Ramp", eng::MeshKind::Wedge, {0, 1, 30}, {6, 2, 6}, {0.9f, 0.8f, 0.3f, 1});
        AddShape(s, "Ball", eng::MeshKind::Sphere, {-3, 1, 20}, {2, 2, 2}, {0.9f, 0.3f, 0.5f, 1});
        // Far beyond the fog's end, straight ahead in the middle of the road.
        AddShape(s, "FarWall", eng::MeshKind::Box, {0, 4, 160}, {10, 8, 1}, {0.9f, 0.1f, 0.1f, 1});
        auto& racer =
            AddShape(s, "Racer", eng::MeshKind::Box, {0, 1.0f, 4}, {1.2f, 1, 2}, {1, 0.85f, 0.1f, 1});
        racer.GetComponent<eng::MeshRenderer>()->castsBlobShadow = true;
    });
    const eng::RgbaImage& img = f.Draw();
    glm::vec3 far = camera->WorldToScreenPoint({0, 4, 159.4f}, 540, 960);
    glm::vec3 wall = DominantColor(img, {int(far.x) - 3, int(far.y) - 3, int(far.x) + 3, int(far.y) + 3});
    EXPECT_TRUE(Near(wall, fogColor, 0.03f)) << "far wall is " << Str(wall);

    // The road right beside the racer's base is darker than the road further aside.
    glm::vec3 under = camera->WorldToScreenPoint({0.75f, 0.0f, 3.6f}, 540, 960);
    glm::vec3 aside = camera->WorldToScreenPoint({3.5f, 0.0f, 3.6f}, 540, 960);
    glm::vec3 shaded =
        DominantColor(img, {int(under.x) - 2, int(under.y) - 2, int(under.x) + 2, int(under.y) + 2});
    glm::vec3 lit =
        DominantColor(img, {int(aside.x) - 2, int(aside.y) - 2, int(aside.x) + 2, int(aside.y) + 2});
    EXPECT_LT(shaded.r + shaded.g + shaded.b, lit.r + lit.g + lit.b - 0.15f)
        << "shadow " << Str(shaded) << " vs road " << Str(lit);
    EXPECT_EQ(f.renderer->stats().shadows, 1);
}

// Cost of drawing a race frame: a track of ~600 shapes, four racers with blob shadows and the race HUD.
// BM_RenderPrepare is our own CPU work per frame (draw lists for the scene and the UI, no GL);
// BM_GlRaceFrame runs whole frames through GLES 3.0 on SDL's offscreen driver (Mesa's software renderer
// when there is no GPU) and reports our preparation, the GL submission and the update separately;
// BM_StartupToFirstFrame is a windowed engine from nothing to its first drawn frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/internal/DrawListBuilder.h"
#include "engine/render/internal/GlyphAtlas.h"
#include "engine/render/internal/UiBatchBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

std::string BenchDataDir() {
    auto dir = std::filesystem::temp_directory_path() / "switchback-render-bench";
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Peak resident memory of the process so far, in MB (Linux).
double PeakMegabytes() {
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            in >> kb;
            return kb / 1024.0;
        }
        in.ignore(1 << 12, '\n');
    }
    return 0;
}

// Moves a racer down the track, lapping at the end.
struct Runner : eng::Component {
    float speed = 20;
    void Update() override {
        glm::vec3 p = transform().position();
        p.z = p.z > 700 ? 0 : p.z + speed * engine().time().deltaTime();
        transform().setPosition(p);
    }
};

eng::MeshRenderer& Shape(eng::Scene& s, eng::Transform* parent, eng::MeshKind kind, glm::vec3 pos,
                         glm::vec3 scale, glm::vec4 color) {
    auto& go = s.CreateObject("Shape", parent);
    go.transform().setLocalPosition(pos);
    go.transform().setLocalScale(scale);
    return go.AddComponent<eng::MeshRenderer>(kind, color);
}

// A vehicle of six shapes under one racer object; the body casts the blob shadow.
eng::GameObject& Racer(eng::Scene& s, float x, glm::vec4 color) {
    auto& racer = s.CreateObject("Racer");
    racer.transform().setPosition({x, 0, 0});
    racer.AddComponent<Runner>().speed = 18 + x;
    auto* t = &racer.transform();
    Shape(s, t, eng::MeshKind::Box, {0, 0.7f, 0}, {1.4f, 0.6f, 2.6f}, color).castsBlobShadow = true;
    Shape(s, t, eng::MeshKind::Box, {0, 1.2f, -0.2f}, {1.2f, 0.5f, 1.2f}, {0.8f, 0.9f, 1.0f, 1});
    for (float wx : {-0.7f, 0.7f})
        for (float wz : {-0.9f, 0.9f}) {
            auto& w = Shape(s, t, eng::MeshKind::Cylinder, {wx, 0.35f, wz}, {0.7f, 0.3f, 0.7f},
                            {0.15f, 0.15f, 0.15f, 1});
            w.transform().setLocalEulerAngles({0, 0, 90});
        }
    return racer;
}

// The race HUD: progress bar at the top, three round vehicle buttons at the bottom, a coin label.
void Hud(eng::Scene& s) {
    auto& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<eng::Canvas>();
    canvas.AddComponent<eng::CanvasScaler>();
    auto place = [&](eng::GameObject& go, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos) {
        auto& rt = go.AddComponent<eng::RectTransform>();
        rt.anchorMin = rt.anchorMax = anchor;
        rt.sizeDelta = size;
        rt.setAnchoredPosition(pos);
    };
    auto& bar = s.CreateObject("Progress", &canvas.transform());
    place(bar, {0.5f, 1}, {800, 50}, {0, -120});
    auto& back = bar.AddComponent<eng::Image>();
    back.color = {0, 0, 0, 0.4f};
    back.cornerRadius = 25;
    auto& fill = s.CreateObject("Fill", &bar.transform());
    fill.AddComponent<eng::RectTransform>().Stretch();
    auto& fi = fill.AddComponent<eng::Image>();
    fi.color = {1, 0.8f, 0.1f, 1};
    fi.setFillAmount(0.4f);
    fi.cornerRadius = 25;
    for (int i = 0; i < 3; ++i) {
        auto& b = s.CreateObject("Vehicle button", &canvas.transform());
        place(b, {0.5f, 0}, {260, 260}, {(i - 1) * 320.0f, 220});
        auto& img = b.AddComponent<eng::Image>();
        img.color = {0.2f, 0.6f + 0.1f * i, 1, 1};
        img.cornerRadius = 130;
        b.AddComponent<eng::Button>();
        auto& label = s.CreateObject("Label", &b.transform());
        label.AddComponent<eng::RectTransform>().Stretch();
        auto& text = label.AddComponent<eng::Text>();
        text.text = i == 0 ? "Car" : i == 1 ? "Helicopter" : "Canoe";
        text.fontSize = 44;
        text.color = {1, 1, 1, 1};
    }
    auto& coins = s.CreateObject("Coins", &canvas.transform());
    place(coins, {1, 1}, {300, 80}, {-180, -220});
    auto& ct = coins.AddComponent<eng::Text>();
    ct.text = "12 345";
    ct.fontSize = 60;
    ct.bold = true;
}

// About 600 shapes: ground sections, lane markings, trees, rocks and four racers.
void RaceScene(eng::Scene& s) {
    auto& cam = s.CreateObject("Main Camera");
    auto& c = cam.AddComponent<eng::Camera>();
    c.fogStart = 60;
    c.fogEnd = 200;
    c.farClip = 220;
    eng::GameObject* player = nullptr;
    const glm::vec4 terrain[] = {{0.55f, 0.55f, 0.6f, 1},
                                 {0.5f, 0.75f, 0.3f, 1},
                                 {0.7f, 0.55f, 0.35f, 1},
                                 {0.3f, 0.6f, 0.9f, 0.8f},
                                 {0.95f, 0.95f, 1.0f, 1}};
    for (int i = 0; i < 75; ++i) {
        float z = i * 10.0f;
        Shape(s, nullptr, i % 7 == 3 ? eng::MeshKind::Wedge : eng::MeshKind::Box, {0, -0.5f, z + 5},
              {16, 1, 10}, terrain[i % 5]);
        for (float x : {-4.0f, 0.0f, 4.0f})
            Shape(s, nullptr, eng::MeshKind::Plane, {x, 0.01f, z + 5}, {0.2f, 1, 4}, {1, 1, 1, 1});
        Shape(s, nullptr, eng::MeshKind::Cone, {-11, 2, z + 3}, {3, 4, 3}, {0.2f, 0.55f, 0.25f, 1});
        Shape(s, nullptr, eng::MeshKind::Cylinder, {-11, 0, z + 3}, {0.6f, 1, 0.6f}, {0.5f, 0.3f, 0.15f, 1});
        Shape(s, nullptr, eng::MeshKind::Sphere, {11, 1, z + 7}, {2, 2, 2}, {0.6f, 0.6f, 0.6f, 1});
        Shape(s, nullptr, eng::MeshKind::Box, {12, 1.5f, z}, {2, 3, 2}, {0.9f, 0.5f, 0.4f, 1});
    }
    const glm::vec4 colors[] = {
        {1, 0.3f, 0.2f, 1}, {0.2f, 0.4f, 1, 1}, {1, 0.85f, 0.1f, 1}, {0.6f, 0.2f, 0.9f, 1}};
    for (int i = 0; i < 4; ++i) {
        auto& r = Racer(s, -6.0f + 4.0f * i, colors[i]);
        if (i == 0) player = &r;
    }
    auto& follow = cam.AddComponent<eng::FollowCamera>();
    follow.target = player;
    Hud(s);
}

eng::EngineOptions Options(bool headless) {
    eng::EngineOptions o;
    o.headless = headless;
    o.width = 540;
    o.height = 960;
    o.dataPath = BenchDataDir();
    o.resourcesPath = SWITCHBACK_RESOURCES;
    return o;
}

// Our own per-frame work for drawing, without GL: the scene's draw list (culling, grouping, shadows)
// and the UI's (layout, tints, cached text).
void BM_RenderPrepare(benchmark::State& state) {
    eng::Engine engine(Options(true));
    engine.scenes().Register("Race", RaceScene);
    engine.scenes().LoadScene("Race");
    engine.Frame(1.0f / 60);
    eng::DrawListBuilder scene;
    eng::GlyphAtlas atlas({std::string(SWITCHBACK_RESOURCES) + "/fonts", "/usr/share/fonts/truetype/dejavu"});
    eng::UiBatchBuilder ui(&atlas);
    eng::DrawList list;
    eng::UiDrawList uiList;
    for (auto _ : state) {
        scene.Build(*eng::RenderRegistry::Find(engine), 540, 960, list);
        ui.Build(engine.ui().DrawList(engine.scenes()), 540, 960, &list, uiList);
        benchmark::DoNotOptimize(list.instances.data());
        benchmark::DoNotOptimize(uiList.vertices.data());
    }
    state.counters["shapes"] = static_cast<double>(eng::RenderRegistry::Find(engine)->renderers().size());
    state.counters["drawn"] = static_cast<double>(list.instances.size() - list.shadowCount);
    state.counters["runs"] = static_cast<double>(list.opaqueRuns.size() + list.blendedRuns.size());
    state.counters["ui_quads"] = uiList.quads;
}
BENCHMARK(BM_RenderPrepare)->Unit(benchmark::kMicrosecond);

// The same race scene updated but not drawn: the frame's update cost that drawing comes on top of.
void BM_RaceFrameUpdateOnly(benchmark::State& state) {
    eng::Engine engine(Options(true));
    engine.scenes().Register("Race", RaceScene);
    engine.scenes().LoadScene("Race");
    engine.Frame(1.0f / 60);
    for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(BM_RaceFrameUpdateOnly)->Unit(benchmark::kMicrosecond);

bool GlAvailable(benchmark::State& state, std::unique_ptr<eng::Engine>& engine, eng::GlRenderer*& renderer) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
        engine = std::make_unique<eng::Engine>(Options(false));
        auto r = std::make_unique<eng::GlRenderer>(*engine);
        renderer = r.get();
        engine->SetRenderer(std::move(r));
        return true;
    } catch (const std::exception& e) {
        state.SkipWithError((std::string("no OpenGL ES 3.0 context: ") + e.what()).c_str());
        return false;
    }
}

// Whole windowed frames. prepare_us is our code; submit_us is the GL calls with the driver's share (on
// the software renderer the rasterising happens inside the swap, which is not counted there).
void BM_GlRaceFrame(benchmark::State& state) {
    std::unique_ptr<eng::Engine> engine;
    eng::GlRenderer* renderer = nullptr;
    if (!GlAvailable(state, engine, renderer)) return;
    engine->scenes().Register("Race", RaceScene);
    engine->scenes().LoadScene("Race");
    engine->Frame(1.0f / 60);
    double prepare = 0, submit = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        engine->Frame(1.0f / 60);
        prepare += renderer->stats().prepareMicros;
        submit += renderer->stats().submitMicros;
        ++frames;
    }
    const eng::RenderStats& st = renderer->stats();
    state.counters["prepare_us"] = prepare / static_cast<double>(frames);
    state.counters["submit_us"] = submit / static_cast<double>(frames);
    state.counters["draw_calls"] = st.drawCalls;
    state.counters["triangles"] = st.triangles;
    state.counters["shadows"] = st.shadows;
    state.counters["peak_MB"] = PeakMegabytes();
    if (const char* dir = std::getenv("SWITCHBACK_SCREENSHOT_DIR")) {
        renderer->RequestScreenshot(std::string(dir) + "/race-bench.png");
        engine->Frame(1.0f / 60);
    }
}
BENCHMARK(BM_GlRaceFrame)->Unit(benchmark::kMillisecond);

// A windowed engine from nothing to its first drawn race frame: window, GL context, shaders, font,
// scene build and one frame.
void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        std::unique_ptr<eng::Engine> engine;
        eng::GlRenderer* renderer = nullptr;
        if (!GlAvailable(state, engine, renderer)) return;
        engine->scenes().Register("Race", RaceScene);
        engine->scenes().LoadScene("Race");
        engine->Frame(1.0f / 60);
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

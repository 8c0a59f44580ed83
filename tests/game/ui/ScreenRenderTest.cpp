// Draws the race scene's screens with GLES through SDL's offscreen video driver, the way the executable
// starts the game, and checks where their main pieces land. With SWITCHBACK_SCREENSHOT_DIR set, every
// picture is also written there as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/app/Engine.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/GameSetup.h"
#include "game/core/GameController.h"
#include "game/core/Pref.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/OfflineAppOpenAds.h"
#include "game/ui/CanvaManagers.h"
#include "game/ui/EventUi.h"
#include "support/GlEngine.h"
#include "support/TestEngine.h"

namespace {

// The most frequent colour in a window-pixel rectangle (4-bit buckets per channel, averaged).
glm::vec3 Dominant(const eng::RgbaImage& img, int x0, int y0, int x1, int y1) {
    std::map<int, std::pair<int, glm::vec3>> buckets;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            eng::Rgba8 p = img.At(x, y);
            auto& b = buckets[(p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4)];
            ++b.first;
            b.second += glm::vec3(p.r, p.g, p.b) / 255.0f;
        }
    std::pair<int, glm::vec3> best{0, glm::vec3(0)};
    for (auto& [key, b] : buckets)
        if (b.first > best.first) best = b;
    return best.first ? best.second / static_cast<float>(best.first) : glm::vec3(-1);
}

// The game started on a windowed engine (offscreen driver) with the GL renderer.
struct GlGame {
    std::string dataDir = testing_support::FreshTempDir("screens");
    std::unique_ptr<eng::Engine> engine;
    eng::GlRenderer* renderer = nullptr;
    std::unique_ptr<sb::GameSetup> setup;
    std::string skipReason;

    explicit GlGame(int displayLevel) {
        if (!testing_support::OpenGlEngine(dataDir, engine, renderer, skipReason)) return;
        setup = std::make_unique<sb::GameSetup>(*engine);
        sb::Pref::SetLevel(displayLevel <= 3 ? displayLevel : 2);
        sb::Pref::SetCurrentLevel(displayLevel);
    }
    ~GlGame() {
        if (engine) engine->scenes().UnloadAll();
        setup.reset();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) engine->Frame(1.0f / 60.0f);
    }
    bool EnterRace() {
        for (int i = 0; i < 400; ++i) {
            engine->Frame(1.0f / 60.0f);
            eng::Scene* s = engine->scenes().activeScene();
            if (s && s->name() == "Playing" && sb::CanvaManagers::ins) {
                engine->Frame(1.0f / 60.0f);
                // The app-open ad of the first race covers the screens; close it.
                if (sb::AppOpenAdManager* open = sb::AppOpenAdManager::ins)
                    if (auto* house = dynamic_cast<sb::OfflineAppOpenAds*>(open->sdk.get())) house->Dismiss();
                engine->Frame(1.0f / 60.0f);
                return true;
            }
        }
        return false;
    }
    const eng::RgbaImage& Draw(const std::string& name) {
        renderer->CaptureNextFrame();
        engine->Frame(1.0f / 60.0f);
        if (const char* dir = std::getenv("SWITCHBACK_SCREENSHOT_DIR")) {
            std::string error;
            if (!eng::Screenshot::WritePng(renderer->lastCapture(), std::string(dir) + "/" + name + ".png",
                                           error))
                ADD_FAILURE() << error;
        }
        return renderer->lastCapture();
    }
};

bool Greenish(glm::vec3 c) { return c.g > c.r + 0.25f && c.g > c.b + 0.25f; }

}  // namespace

TEST(ScreenRenderTest, StartScreenHudAndResultPanels) {
    GlGame g(5);
    if (!g.engine) GTEST_SKIP() << g.skipReason;
    ASSERT_TRUE(g.EnterRace());
    sb::CanvaManagers& screens = *sb::CanvaManagers::ins;
    sb::EventUi& ui = *screens.GetComponent<sb::EventUi>();

    // The start button sits near the bottom, centred: 660 x 200 units around y = 0.175 of 1920.
    const eng::RgbaImage& start = g.Draw("start_screen");
    EXPECT_TRUE(Greenish(Dominant(start, 200, 775, 340, 815))) << "the START button at the bottom";
    EXPECT_GT(g.renderer->stats().uiQuads, 100) << "text and shapes of the start screen";

    ui.SettingOn();
    g.Run(0.5f);
    g.Draw("settings");
    ui.SettingOff();

    ui.Btn_StartGame();
    g.Run(1.2f);
    g.Draw("hud_reels");
    g.Run(2.4f);
    g.Draw("hud_countdown");
    g.Run(3.6f);
    const eng::RgbaImage& race = g.Draw("hud_race");
    // The vehicle buttons: white faces along the bottom once the race is on.
    const glm::vec3 face = Dominant(race, 215, 735, 325, 760);
    EXPECT_GT(face.r + face.g + face.b, 2.4f) << "the middle vehicle button's face";

    sb::GameController& gc = *sb::GameController::ins;
    gc.doladWin = 700;
    gc.indexWin = 1;
    screens.gameInUi->SetActive(false);
    screens.txt_IndexWin->text = sb::CanvaManagers::PlaceText(1);
    screens.UiLucky->SetActive(true);
    g.Run(4.0f);
    g.Draw("lucky_panel");
    screens.UiLucky->SetActive(false);

    screens.GameOver();
    g.Run(4.5f);
    g.Draw("lose_panel");
}

// Draws the real game with GLES through SDL's offscreen video driver (skipped without a GLES 3.0 context)
// and checks that the pictures look like the game: the start screen and a race frame of level 1 with the
// sky at the top, the track in the middle and the buttons at the bottom, in few draw calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/render/GlRenderer.h"
#include "engine/render/RgbaImage.h"
#include "engine/scene/Scene.h"
#include "game/core/GameController.h"
#include "game/player/MoveController.h"
#include "game/ui/EventUi.h"
#include "support/WindowedRace.h"

namespace {

struct Region {
    const char* what;
    int x0, y0, x1, y1;  // window pixels, top-left origin, exclusive ends
};

// The most frequent colour in the region (4-bit buckets per channel, averaged inside the bucket).
glm::vec3 Dominant(const eng::RgbaImage& img, const Region& r) {
    std::map<int, std::pair<int, glm::vec3>> buckets;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            eng::Rgba8 p = img.At(x, y);
            auto& b = buckets[(p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4)];
            ++b.first;
            b.second += glm::vec3(p.r, p.g, p.b) / 255.0f;
        }
    std::pair<int, glm::vec3> best{0, glm::vec3(-1)};
    for (auto& [key, b] : buckets)
        if (b.first > best.first) best = b;
    return best.first ? best.second / static_cast<float>(best.first) : glm::vec3(-1);
}

std::string Str(glm::vec3 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Blue above everything else; the screens may lay a translucent band over it.
bool Sky(glm::vec3 c) { return c.b > 0.6f && c.b > c.r + 0.15f && c.b >= c.g; }
// The road: a mid grey, hardly tinted.
bool Road(glm::vec3 c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi - lo < 0.15f && lo > 0.2f && hi < 0.7f;
}
bool Green(glm::vec3 c) { return c.g > c.r + 0.2f && c.g > c.b + 0.2f; }
bool White(glm::vec3 c) { return std::min({c.r, c.g, c.b}) > 0.85f; }

void Expect(const eng::RgbaImage& img, const Region& r, bool (*test)(glm::vec3)) {
    const glm::vec3 c = Dominant(img, r);
    EXPECT_TRUE(test(c)) << r.what << " at (" << r.x0 << ", " << r.y0 << ")-(" << r.x1 << ", " << r.y1
                         << ") is " << Str(c);
}

}  // namespace

TEST(GameRenderSmokeTest, StartScreenAndRaceFrameShowSkyTrackAndButtons) {
    testing_support::WindowedRace race("render");
    if (!race.engine) GTEST_SKIP() << race.skipReason;
    ASSERT_TRUE(race.EnterRace());
    race.Run(0.5f);

    const eng::RgbaImage& start = race.Draw("game_start_screen");
    Expect(start, {"sky above the horizon", 150, 200, 390, 225}, Sky);
    Expect(start, {"road ahead of the runner", 150, 440, 390, 520}, Road);
    Expect(start, {"the START button", 160, 770, 380, 820}, Green);
    EXPECT_LT(race.renderer->stats().drawCalls, 40);

    auto* ui = race.engine->scenes().activeScene()->FindObjectOfType<sb::EventUi>();
    ASSERT_NE(ui, nullptr);
    ui->Btn_StartGame();
    ASSERT_TRUE(race.RunUntil(
        [] { return sb::GameController::ins->MoveController->transform().position().z > 30.0f; }, 10.0f))
        << "the race started and the runner left the line";

    const eng::RgbaImage& frame = race.Draw("game_race_frame");
    const eng::RenderStats& stats = race.renderer->stats();
    Expect(frame, {"sky under the progress bars", 150, 160, 390, 200}, Sky);
    Expect(frame, {"road beside the runner", 110, 430, 200, 520}, Road);
    Expect(frame, {"the first vehicle button", 110, 770, 210, 800}, White);
    EXPECT_GT(stats.instances, 100) << "track, scenery and racers are drawn";
    EXPECT_GT(stats.shadows, 0) << "the racers' blob shadows";
    EXPECT_LT(stats.drawCalls, 40) << "shapes are batched by kind";
}

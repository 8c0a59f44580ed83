/*
 * Runs the whole game against copies of the shipped resources in which one JSON file has been
 * spoiled, and checks that a panel naming that file appears in the active scene. Each case builds
 * its own folder, engine and game, so damage from one can't reach the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/content/GameSetup.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;

namespace {

// A copy of the shipped resources with one file replaced.
std::string BrokenResources(const std::string& file, const std::string& text) {
    fs::path dir = testing_support::FreshTempDir("broken-res");
    for (const char* sub : {"Data", "Level", "MiniGame"})
        fs::copy(fs::path(SWITCHBACK_RESOURCES) / sub, dir / sub, fs::copy_options::recursive);
    // The temporary stream closes at the end of this statement, so the replacement text is on disk
    // before the path is handed out.
    std::ofstream(dir / file, std::ios::trunc) << text;
    return dir.string();
}

}  // namespace

TEST(ContentErrorTest, BrokenContentIsShownOnScreenInsteadOfCrashing) {
    struct Case {
        std::string file, text, named;
    };
    // The inputs go wrong at different depths: JSON that parses but holds topography 99, text that
    // does not parse, and an array at the top of player.json.
    const std::vector<Case> cases = {
        {"Level/Level 1.json", "{ \"sections\": [ {\"topography\": 99, \"length\": 40} ] }",
         "Level/Level 1.json"},
        {"Level/Level 1.json", "{ not json", "Level/Level 1.json"},
        {"Data/player.json", "[]", "Data/player.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + ": " + c.text);
        std::string res = BrokenResources(c.file, c.text);
        {
            testing_support::TestEngine t("content-error", 1, res);
            sb::GameSetup game(*t.engine);
            // Stops early once "Playing" is active, and after 300 frames at the latest.
            for (int i = 0; i < 300 && !(t.engine->scenes().activeScene() &&
                                         t.engine->scenes().activeScene()->name() == "Playing");
                 ++i)
                t.Frame();
            t.Run(0.5f);
            eng::Scene* scene = t.engine->scenes().activeScene();
            ASSERT_NE(scene, nullptr);
            eng::GameObject* panel = scene->Find("ContentError");
            ASSERT_NE(panel, nullptr) << "the reason is on screen";
            auto* message = panel->transform().Find("Message")->gameObject().GetComponent<eng::Text>();
            EXPECT_NE(message->text.find(c.named), std::string::npos) << message->text;
            t.engine->scenes().UnloadAll();
        }
        fs::remove_all(res);
    }
}

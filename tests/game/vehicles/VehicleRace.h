#pragma once
// A started race (level 1 unless told) with helpers for the vehicle component tests: stand-in zones that
// the tests hand to a component's trigger reaction, transformations run to their end, and the racer's
// speed, position and sounds. TestLevels serves the test tracks of tests/data/levels instead of the
// shipped levels.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/path/PathFollower.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/content/PlayerRacer.h"
#include "game/core/Pref.h"
#include "game/player/MoveController.h"
#include "game/player/Vehicle.h"
#include "support/RaceFixture.h"
#include "support/TestEngine.h"

namespace testing_support {

// A resources folder that is the game's own except for its levels, which are the test tracks
// ("Level 1.json" … in tests/data/levels). Removed when it goes.
struct TestLevels {
    TestLevels() : root(FreshTempDir("test-levels")) {
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(SWITCHBACK_RESOURCES))
            if (entry.path().filename() != "Level")
                fs::create_directory_symlink(entry.path(), fs::path(root) / entry.path().filename());
        fs::create_directory_symlink(fs::path(SWITCHBACK_TEST_DATA) / "levels", fs::path(root) / "Level");
    }
    ~TestLevels() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    TestLevels(const TestLevels&) = delete;
    TestLevels& operator=(const TestLevels&) = delete;
    std::string root;
};

struct VehicleRace : RaceFixture {
    // resourcesRoot: another resources folder (a TestLevels root), or empty for the game's own.
    explicit VehicleRace(const std::string& tag, std::function<void()> prepare = {},
                         const std::string& resourcesRoot = "")
        : RaceFixture(tag, std::move(prepare)) {
        if (!resourcesRoot.empty()) test.engine->resources().setRoot(resourcesRoot);
        ok = EnterRace();
        if (!ok) return;
        test.Run(0.2f);  // past the pause just after the scene starts
        game().PlayGame();
        test.Run(0.3f);  // into the first section's zone
    }

    sb::MoveController& m() const { return player(); }
    template <class T>
    T& Model(int id) const {
        return *m().vehicles[static_cast<size_t>(id)]->gameObject().GetComponent<T>();
    }
    // A trigger zone as the track would hand it over: only its name, tag and position matter here.
    eng::GameObject& Zone(const std::string& name, const std::string& tag, glm::vec3 at = glm::vec3(0.0f)) {
        eng::GameObject& o = active()->CreateObject(name);
        o.setTag(tag);
        o.transform().setPosition(at);
        return o;
    }
    // Requests the vehicle and runs until its transformation has been applied.
    bool Become(int id) {
        const std::string label = sb::PlayerRacer::ModelName(id);
        m().ProccessMove(label, 0);
        return RunUntil([&] { return sb::Pref::GetVehiclePref() == label; }, 2.0f);
    }
    float Speed() const { return m().sm->speed(); }
    glm::vec3 Pos() const { return m().transform().position(); }
    // Whether a sound with this clip was started since the last ClearSounds.
    bool Played(const std::string& clip) const {
        for (const auto& e : test.engine->audio().events())
            if (e.clip == clip && (e.action == eng::AudioEvent::OneShot || e.action == eng::AudioEvent::Play))
                return true;
        return false;
    }
    void ClearSounds() { test.engine->audio().ClearEvents(); }

    bool ok = false;
};

}  // namespace testing_support

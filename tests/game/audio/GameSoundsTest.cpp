/*
 * Checks which sounds the race's finish and a vehicle change make, and on which source. SetUp
 * builds a scene with the audio manager and the emoji, then adds a controller object and a racer
 * object, each with its own audio source. The tests set the saved place and sound switch or pass a
 * vehicle number, trigger the sound and compare the events recorded under the object's name. Both
 * also check that the manager's effects source stayed unused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameController.h"
#include "game/core/Pref.h"
#include "game/player/MoveController.h"
#include "game/race/Emojj.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

// The sounds race events make, heard through the recording backend: the finish on the game controller's
// source, the engine loop on the racer's.
class GameSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        sb::Pref::Open(t.dataDir);
        t.LoadScene("Playing", [this](eng::Scene& s) {
            sb::AudioManager::Create(s);
            emojj = &sb::Emojj::Create(s);
        });
        eng::Scene& s = *t.engine->scenes().activeScene();
        auto& gc = s.CreateObject("GameController");
        // The source is added to the same object and handed to the controller's au by hand. Events
        // carry the object's name, so EventsOf("GameController") depends on the name given above;
        // the racer is wired the same way.
        gc.AddComponent<eng::AudioSource>();
        controller = &gc.AddComponent<sb::GameController>();
        controller->au = gc.GetComponent<eng::AudioSource>();
        auto& racer = s.CreateObject("Racer");
        racer.AddComponent<eng::AudioSource>();
        player = &racer.AddComponent<sb::MoveController>();
        player->au = racer.GetComponent<eng::AudioSource>();
    }
    void TearDown() override { sb::Pref::Close(); }

    std::vector<eng::AudioEvent> EventsOf(const std::string& source) {
        std::vector<eng::AudioEvent> out;
        for (auto& e : t.engine->audio().events())
            if (e.source == source) out.push_back(e);
        return out;
    }
    static int Shown(const std::vector<eng::Handle<eng::GameObject>>& icons) {
        int n = 0;
        for (auto& h : icons) n += h->activeSelf() ? 1 : 0;
        return n;
    }

    TestEngine t{"sounds"};
    // Set in SetUp and not owned here: the objects belong to the loaded scene.
    sb::Emojj* emojj = nullptr;
    sb::GameController* controller = nullptr;
    sb::MoveController* player = nullptr;
};

TEST_F(GameSoundsTest, FinishSoundsAndEmojiByPlaceAndSwitch) {
    struct Case {
        int place;
        int sfx;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {1, 1, {"audioWin", "Cheer"}}, {2, 1, {"audioLose"}}, {4, 1, {"audioLose"}}, {1, 0, {}}, {2, 0, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE("place " + std::to_string(c.place) + ", sfx " + std::to_string(c.sfx));
        sb::Pref::Fn_SetSfx(c.sfx);
        // AudioFinish takes no argument; it gets the finishing place from this saved value.
        sb::Pref::SetCountWin(c.place);
        t.engine->audio().ClearEvents();
        // Hides the icon shown by the previous case, or the counts below would include it.
        emojj->ResetIcon();
        controller->AudioFinish();
        std::vector<std::string> heard;
        for (auto& e : EventsOf("GameController")) {
            EXPECT_EQ(e.action, eng::AudioEvent::OneShot);
            EXPECT_FLOAT_EQ(e.volume, 1.0f);
            // Collects audible events alone, so with the switch off the list must be empty even if
            // muted one-shots were recorded. The comparison below also checks order: audioWin
            // comes before Cheer.
            if (e.audible()) heard.push_back(e.clip);
        }
        EXPECT_EQ(heard, c.heard);
        EXPECT_TRUE(EventsOf("AudioSfx").empty()) << "finish sounds use the controller's own source";
        // The emoji shows whatever the sound switch says.
        EXPECT_EQ(Shown(emojj->Icons1), c.place == 1 ? 1 : 0);
        EXPECT_EQ(Shown(emojj->Icons2), c.place == 1 ? 0 : 1);
    }
}

TEST_F(GameSoundsTest, EngineLoopPerVehicleOnTheRacersSource) {
    struct Case {
        int id;
        const char* clip;  // nullptr: the source only stops
    };
    // 10 is no vehicle: the clip of the one before (the drilling machine) stays.
    const Case cases[] = {{1, "Car"},      {5, "Car"},       {2, "Helicopter"}, {3, "Wind"},
                          {4, "canoe"},    {6, "bicycle"},   {7, "Snow"},       {8, "kaya"},
                          {9, "Drilling"}, {10, "Drilling"}, {0, nullptr}};
    // One racer goes through all rows in order, so each change starts from the clip of the row
    // before. Vehicle 2, for example, must record a Stop first and end with a Play of Helicopter
    // at 0.3.
    for (const auto& c : cases) {
        SCOPED_TRACE("vehicle " + std::to_string(c.id));
        t.engine->audio().ClearEvents();
        player->SetAudio(c.id);
        auto ev = EventsOf("Racer");
        ASSERT_FALSE(ev.empty());
        EXPECT_EQ(ev.front().action, eng::AudioEvent::Stop);
        EXPECT_FLOAT_EQ(player->au->volume(), 0.3f);
        if (!c.clip) {
            // The single event is the Stop already checked above, so no Play followed it.
            EXPECT_EQ(ev.size(), 1u) << "the runner stays silent";
            EXPECT_FALSE(player->au->isPlaying());
        } else {
            EXPECT_EQ(ev.back().action, eng::AudioEvent::Play);
            EXPECT_EQ(ev.back().clip, c.clip);
            EXPECT_FLOAT_EQ(ev.back().volume, 0.3f);
        }
        EXPECT_TRUE(EventsOf("AudioSfx").empty() && EventsOf("AudioMusic").empty())
            << "engine loops never use the manager's sources";
    }
}

}  // namespace

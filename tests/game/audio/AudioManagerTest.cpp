/*
 * Checks the game's audio manager by calling it inside a test engine and reading back the events
 * its sources record: action, clip, volume, loop, pause and mute. The fixture opens the saved
 * preferences first; a test then loads a scene that creates the manager, makes its calls and
 * filters the events by source name, "AudioSfx" for effects and "AudioMusic" for music. Events are
 * kept in the order recorded, so tests look at the last one or clear the list before counting. The
 * final test needs no engine: it runs SoX over the shipped clips and checks their offset and
 * loudness.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/PlaySoundStep.h"
#include "game/core/Pref.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

class AudioManagerTest : public ::testing::Test {
protected:
    // Opened before a test calls Load, because the manager applies the saved switches when it is
    // created; a test that wants another setting writes it between the two.
    void SetUp() override { sb::Pref::Open(t.dataDir); }
    void TearDown() override { sb::Pref::Close(); }

    // A race-like scene holding the manager; returns it.
    sb::AudioManager& Load(const std::string& scene = "Playing") {
        t.LoadScene(scene, [](eng::Scene& s) { sb::AudioManager::Create(s); });
        EXPECT_NE(sb::AudioManager::instance, nullptr);
        return *sb::AudioManager::instance;
    }
    eng::AudioSystem& audio() { return t.engine->audio(); }
    std::vector<eng::AudioEvent> EventsOf(const std::string& source) {
        std::vector<eng::AudioEvent> out;
        for (auto& e : audio().events())
            if (e.source == source) out.push_back(e);
        return out;
    }
    eng::AudioEvent Last(const std::string& source) {
        auto ev = EventsOf(source);
        EXPECT_FALSE(ev.empty()) << "nothing recorded on " << source;
        // With nothing recorded the failure is noted above and a default event goes back, since
        // back() on an empty vector is undefined.
        return ev.empty() ? eng::AudioEvent{} : ev.back();
    }

    TestEngine t{"audio"};
};

TEST_F(AudioManagerTest, LoadsEveryClipRoleFromTheClipsFile) {
    // The capture must exist before Load, as the clips are read while the manager is being
    // created.
    eng::LogCapture log;
    auto& m = Load();
    for (const auto& line : log.Lines()) EXPECT_EQ(line.find("clips.json"), std::string::npos) << line;
    std::vector<std::pair<const char*, const sb::AudioManager::Clip*>> roles = {
        {"Tap", &m.Tap},
        {"Home", &m.Home},
        {"Step", &m.Step},
        {"Car", &m.Car},
        {"Helicopter", &m.Helicopter},
        {"audioLose", &m.audioLose},
        {"audioWin", &m.audioWin},
        {"Balloon", &m.Balloon},
        {"toolbox", &m.toolbox},
        {"canoe", &m.canoe},
        {"spin", &m.spin},
        {"ting", &m.ting},
        {"TimeCD", &m.TimeCD},
        {"Climp", &m.Climp},
        {"Claim", &m.Claim},
        {"Cheer", &m.Cheer},
        {"Wind", &m.Wind},
        {"LosePop", &m.LosePop},
        {"PhaoGiay", &m.PhaoGiay},
        {"bicycle", &m.bicycle},
        {"Snow", &m.Snow},
        {"Drilling", &m.Drilling},
        {"kaya", &m.kaya},
        {"UseMoney", &m.UseMoney},
        {"Rocks_0", &m.Rocks[0]},
        {"Rocks_1", &m.Rocks[1]},
        {"Build", &m.Build},
        {"PickupMoney", &m.PickupMoney},
        {"ClaimToolbox", &m.ClaimToolbox},
    };
    for (auto& [name, clip] : roles) {
        // Stops the test on an empty clip, because the next lines dereference it.
        ASSERT_TRUE(*clip) << name;
        EXPECT_EQ((*clip)->name(), name);
        EXPECT_TRUE((*clip)->hasLength()) << name << ": the file was not read";
    }
    EXPECT_TRUE(m.Loops(m.Home));
    EXPECT_TRUE(m.Loops(m.Drilling));
    EXPECT_FALSE(m.Loops(m.Tap));
}

TEST_F(AudioManagerTest, BrokenClipsFileIsReportedByFileAndEntry) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Entries are counted from 0, so the faulty second entry is "entry 1". Index 2 is refused
    // because Rocks has only the roles 0 and 1. The last row is well formed but fills Tap alone,
    // so loading must fail on the roles left without a clip.
    const Case cases[] = {
        {"{\"role\": \"Tap\"}", "not a JSON array"},
        {"[{\"role\": \"Tap\"}]", "entry 0: field \"file\""},
        {"[{\"role\": \"Tap\", \"file\": \"Tap.ogg\"}, {\"role\": \"Horn\", \"file\": \"Tap.ogg\"}]",
         "entry 1: no clip role \"Horn\""},
        {"[{\"role\": \"Rocks\", \"file\": \"Tap.ogg\", \"index\": 2}]",
         "no clip role \"Rocks\" with index 2"},
        {"[{\"role\": \"Tap\", \"file\": \"Tap.ogg\", \"loop\": 1}]", "field \"loop\""},
        {"[{\"role\": \"Tap\", \"file\": \"Tap.ogg\"}]", "no clip for role \"Home\""},
    };
    // The manager is created under the normal resource root; the root moves to the test's own
    // directory afterwards, so just the explicit LoadClips calls below meet the broken file.
    auto& m = Load();
    std::string root = t.dataDir + "/res";
    std::filesystem::create_directories(root + "/Audio");
    t.engine->resources().setRoot(root);
    for (const auto& c : cases) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // LoadClips reads it, and reopening the file drops the previous case.
        std::ofstream(root + "/Audio/bad.json") << c.json;
        // A new capture for each case keeps a message from an earlier case from satisfying this
        // one.
        eng::LogCapture log;
        EXPECT_FALSE(m.LoadClips("Audio/bad.json")) << c.json;
        EXPECT_TRUE(log.Contains("Audio/bad.json")) << c.json;
        EXPECT_TRUE(log.Contains(c.expected)) << c.json;
    }
}

// The sound each call makes: which source, which clip, at which volume, heard or not.
TEST_F(AudioManagerTest, CallsPlayOnTheirSource) {
    auto& m = Load();
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* source;
        eng::AudioEvent::Action action;
        const char* clip;
        float volume;
    };
    // The rows run in order on one manager. "music off" depends on the music row before it: it
    // expects a Play of the same Home clip, now at volume 0.
    const Case cases[] = {
        {"balloon", [&] { m.Sfx(m.Balloon, 1); }, "AudioSfx", eng::AudioEvent::OneShot, "Balloon", 1.0f},
        {"rock in water", [&] { m.Sfx(m.Rocks[1], 0.3f); }, "AudioSfx", eng::AudioEvent::OneShot, "Rocks_1",
         0.3f},
        {"music", [&] { m.Mussic(m.Home, 1); }, "AudioMusic", eng::AudioEvent::Play, "Home", 1.0f},
        {"confetti", [&] { m.Sfx(m.PhaoGiay, 1); }, "AudioSfx", eng::AudioEvent::OneShot, "PhaoGiay", 1.0f},
        {"music off", [&] { m.SetOffMussic(); }, "AudioMusic", eng::AudioEvent::Play, "Home", 0.0f},
    };
    for (const auto& c : cases) {
        c.call();
        auto e = Last(c.source);
        EXPECT_EQ(e.action, c.action) << c.what;
        EXPECT_EQ(e.clip, c.clip) << c.what;
        EXPECT_FLOAT_EQ(e.volume, c.volume) << c.what;
        // Neither source is muted or paused here, so volume alone decides whether the event is
        // heard.
        EXPECT_EQ(e.audible(), c.volume > 0) << c.what;
    }
    EXPECT_TRUE(Last("AudioMusic").loop);
}

TEST_F(AudioManagerTest, FootstepsOnlyForIndexZero) {
    auto& m = Load();
    auto& scene = *t.engine->scenes().activeScene();
    auto& walker = scene.CreateObject("Walker");
    auto& step = walker.AddComponent<sb::PlaySoundStep>();
    // Drops what loading the scene may have recorded, so the empty check below speaks for the step
    // alone: index 1 must record nothing at all, not merely a silent event.
    audio().ClearEvents();
    step.index = 1;
    walker.SendMessage("RunStep");
    EXPECT_TRUE(audio().events().empty());
    step.index = 0;
    walker.SendMessage("RunStep");
    auto e = Last("AudioSfx");
    EXPECT_EQ(e.clip, m.Step->name());
    EXPECT_TRUE(e.audible());
}

TEST_F(AudioManagerTest, TapThenPauseHoldsLaterEffectsUntilPlayedAgain) {
    auto& m = Load();
    m.SetAduioTap();
    auto ev = EventsOf("AudioSfx");
    // Guards the ev.size() - 2 below, which would wrap around with fewer than two events.
    ASSERT_GE(ev.size(), 2u);
    EXPECT_EQ(ev[ev.size() - 2].action, eng::AudioEvent::OneShot);
    EXPECT_EQ(ev[ev.size() - 2].clip, "Tap");
    EXPECT_EQ(ev.back().action, eng::AudioEvent::Pause);
    EXPECT_TRUE(m.audioSource2->isPaused());

    // An effect played on the paused source is still recorded, but marked paused and not audible;
    // SetSfx(true) below lifts the pause.
    m.Sfx(m.ting, 1);
    EXPECT_TRUE(Last("AudioSfx").paused);
    EXPECT_FALSE(Last("AudioSfx").audible());

    m.SetSfx(true);
    EXPECT_FALSE(m.audioSource2->isPaused());
    m.Sfx(m.ting, 1);
    EXPECT_TRUE(Last("AudioSfx").audible());
}

TEST_F(AudioManagerTest, SavedSwitchOffSilencesEffectsButCallsStillRun) {
    sb::Pref::Fn_SetSfx(0);
    auto& m = Load();
    EXPECT_TRUE(m.audioSource2->mute()) << "the saved switch applies from creation";
    m.SetSfx(sb::Pref::GetSfx() == 1);  // race scene start
    // Leaves just the two calls below in the list, so the count of 2 is exact. Muted effects must
    // still appear as one-shots, which tells a silenced call from one that was skipped.
    audio().ClearEvents();
    m.Sfx(m.Balloon, 1);
    m.Sfx(m.Claim, 1);
    auto ev = EventsOf("AudioSfx");
    ASSERT_EQ(ev.size(), 2u);
    for (auto& e : ev) {
        EXPECT_EQ(e.action, eng::AudioEvent::OneShot);
        EXPECT_TRUE(e.mute);
        EXPECT_FALSE(e.audible());
    }
    EXPECT_FALSE(m.audioSource1->mute()) << "music keeps its own switch";
}

TEST_F(AudioManagerTest, MuteAndVolumeAreIndependent) {
    auto& m = Load();
    m.SetMussic(false);
    m.Mussic(m.Home, 1);
    EXPECT_TRUE(Last("AudioMusic").mute);
    EXPECT_FALSE(Last("AudioMusic").audible()) << "muted at volume 1";
    m.SetMussic(true);
    // Silences by volume, not by the mute switch: the event is unmuted yet not audible. The off
    // and on that follow touch the switch alone, so the volume stays 0 until Mussic sets it again.
    m.MussicOff();
    EXPECT_FALSE(Last("AudioMusic").mute);
    EXPECT_FALSE(Last("AudioMusic").audible()) << "volume 0 while unmuted";
    m.SetMussic(false);
    m.SetMussic(true);
    EXPECT_FLOAT_EQ(m.audioSource1->volume(), 0.0f) << "unmuting does not restore the volume";
    m.Mussic(m.Home, 1);
    EXPECT_TRUE(Last("AudioMusic").audible());
    m.PauseMussic();
    EXPECT_TRUE(m.audioSource1->isPaused());
}

TEST_F(AudioManagerTest, OneManagerSurvivesSceneLoadsWithItsSourceStates) {
    // This reference is used after the next scene load, which works because the manager lives in
    // the persistent scene rather than in "Playing".
    auto& first = Load("Playing");
    first.SetMussic(false);
    first.SetSfx();  // paused
    // Half volume differs from the 1 used elsewhere, so finding 0.5 after the load shows that the
    // state was kept rather than set anew.
    first.Mussic(first.Home, 0.5f);
    // The next scene composes a manager too, and one more is added by hand: both give way to the first.
    t.LoadScene("MiniGame", [](eng::Scene& s) {
        sb::AudioManager::Create(s);
        s.CreateObject("Stray").AddComponent<sb::AudioManager>();
    });
    t.Frame();
    EXPECT_EQ(sb::AudioManager::instance, &first);
    EXPECT_EQ(t.engine->scenes().activeScene()->FindObjectOfType<sb::AudioManager>(), nullptr);
    EXPECT_EQ(t.engine->scenes().persistentScene().FindObjectsOfType<sb::AudioManager>().size(), 1u);
    ASSERT_TRUE(first.audioSource1);
    EXPECT_TRUE(first.audioSource1->mute());
    EXPECT_TRUE(first.audioSource2->isPaused());
    EXPECT_FLOAT_EQ(first.audioSource1->volume(), 0.5f);
    EXPECT_EQ(first.audioSource1->clip, first.Home);
    EXPECT_TRUE(first.audioSource1->isPlaying());
}

}  // namespace

// The shipped clips as SoX measures them (SoX is one of the machine's set-up packages, as the clips are made
// with it): centred on zero, and levelled alike. Loudness is the RMS without the DC part, since an offset is
// heard as nothing but counts in a plain RMS.
TEST(AudioClipsTest, ShippedClipsAreCentredAndEquallyLoud) {
    namespace fs = std::filesystem;
    // Counts the clips checked; without it a directory holding no .ogg file would pass with
    // nothing measured.
    int measured = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(SWITCHBACK_RESOURCES) / "Audio")) {
        if (entry.path().extension() != ".ogg") continue;
        const std::string name = entry.path().filename().string();
        // SoX writes its stats to standard error, while popen reads standard output, hence the
        // 2>&1. The quotes keep a path with spaces in one piece.
        const std::string command = "sox '" + entry.path().string() + "' -n stats 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr) << command;
        std::string out;
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
        ASSERT_EQ(pclose(pipe), 0) << name << ": " << out;
        // Finds the label and parses the first number after it; stod skips the spaces between. For
        // a clip with several channels that first column is the overall figure. A missing label
        // fails the test and yields 0.
        auto field = [&](const std::string& label) {
            const size_t at = out.find(label);
            EXPECT_NE(at, std::string::npos) << name << ": no \"" << label << "\" in " << out;
            return at == std::string::npos ? 0.0 : std::stod(out.substr(at + label.size()));
        };
        const double dc = field("DC offset");
        const double rms = std::pow(10.0, field("RMS lev dB") / 20.0);
        // The squared RMS is the sum of the squared offset and the squared remainder, so
        // subtracting leaves the part that is heard. An RMS of 0.15 with an offset of 0.01 gives
        // sqrt(0.0225 - 0.0001), about 0.1497, or -16.5 dB, inside the window below. The 1e-12
        // floor, -120 dB, keeps the logarithm away from zero or a negative rounding result.
        const double heard = 20.0 * std::log10(std::sqrt(std::max(rms * rms - dc * dc, 1e-12)));
        EXPECT_LE(std::abs(dc), 0.011) << name;
        EXPECT_GE(heard, -19.5) << name;
        EXPECT_LE(heard, -15.5) << name;
        ++measured;
    }
    EXPECT_GT(measured, 0) << "no clips in the resources";
}

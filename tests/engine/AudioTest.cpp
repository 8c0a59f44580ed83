/*
 * Checks clip loading, source playback and voice handling. The tests built on TestEngine get two
 * sources from BuildSources, act on them, and read the outcome from the audio system's event
 * history or the sources' playing state. An event keeps the state its source had at the time of
 * the call, so later changes leave earlier entries alone. The last test builds an AudioSystem
 * directly on an audio device, where voices are tracked by handle.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/internal/AudioFileInfo.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

struct Sources {
    eng::AudioSource* music = nullptr;
    eng::AudioSource* sfx = nullptr;
};

// The pointers are filled while LoadScene runs the callback, and the components belong to the
// scene inside t, so they must not be used after t is gone or another scene is loaded.
Sources BuildSources(TestEngine& t) {
    Sources s;
    t.LoadScene("Audio", [&](eng::Scene& scene) {
        s.music = &scene.CreateObject("Music").AddComponent<eng::AudioSource>();
        s.sfx = &scene.CreateObject("Sfx").AddComponent<eng::AudioSource>();
    });
    // Anything recorded during the load is dropped, so a test can count events from index 0.
    t.engine->audio().ClearEvents();
    return s;
}

}  // namespace

TEST(AudioTest, SilentBackendRecordsEveryAction) {
    TestEngine t;
    ASSERT_TRUE(t.engine->audio().silent());
    auto s = BuildSources(t);
    auto& audio = t.engine->audio();
    s.music->clip = audio.LoadClip("Audio/Home.ogg");
    s.music->loop = true;
    s.music->setVolume(0.5f);
    s.music->Play();
    s.sfx->PlayOneShot(audio.LoadClip("Audio/Rocks_0.ogg"), 0.3f);
    s.music->Pause();
    s.music->UnPause();
    s.music->Stop();

    using A = eng::AudioEvent;
    const auto& ev = audio.events();
    // Five playback calls give five events; loading clips and setting loop or volume add none. The
    // size is asserted because the loop below indexes ev by want's length.
    ASSERT_EQ(ev.size(), 5u);
    struct Want {
        std::string source, clip;
        float volume;
        bool loop;
        A::Action action;
    };
    std::vector<Want> want = {{"Music", "Home", 0.5f, true, A::Play},
                              {"Sfx", "Rocks_0", 0.3f, false, A::OneShot},
                              {"Music", "Home", 0.5f, true, A::Pause},
                              {"Music", "Home", 0.5f, true, A::UnPause},
                              {"Music", "Home", 0.5f, true, A::Stop}};
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ev[i].source, want[i].source);
        EXPECT_EQ(ev[i].clip, want[i].clip);
        EXPECT_FLOAT_EQ(ev[i].volume, want[i].volume);
        EXPECT_EQ(ev[i].loop, want[i].loop);
        EXPECT_EQ(ev[i].action, want[i].action);
    }
    audio.ClearEvents();
    EXPECT_TRUE(audio.events().empty());

    // The game leaves the history off: nothing is kept, and playback still works.
    s.music->Play();
    // Switching recording off also discards the Play event recorded just above, not only later
    // ones.
    audio.setRecording(false);
    EXPECT_TRUE(audio.events().empty());
    s.sfx->PlayOneShot(audio.LoadClip("Audio/Rocks_0.ogg"), 0.3f);
    s.music->Stop();
    EXPECT_TRUE(audio.events().empty());
    EXPECT_FALSE(s.music->isPlaying());
}

TEST(AudioTest, MuteAndVolumeAreIndependent) {
    TestEngine t;
    auto s = BuildSources(t);
    auto& audio = t.engine->audio();
    auto tap = audio.LoadClip("Audio/Tap.ogg");

    s.sfx->setVolume(0.8f);
    s.sfx->setMute(true);
    EXPECT_FLOAT_EQ(s.sfx->volume(), 0.8f);
    s.sfx->PlayOneShot(tap);  // still runs, silently
    s.sfx->setMute(false);
    EXPECT_FLOAT_EQ(s.sfx->volume(), 0.8f);
    s.sfx->PlayOneShot(tap);
    // Zero volume silences the source without touching the mute flag, so audible() has to take
    // both into account.
    s.sfx->setVolume(0);
    EXPECT_FALSE(s.sfx->mute());
    s.sfx->PlayOneShot(tap);

    const auto& ev = audio.events();
    ASSERT_EQ(ev.size(), 3u);
    // The source was unmuted after this event was recorded, yet the entry still says muted at 0.8.
    EXPECT_TRUE(ev[0].mute);
    EXPECT_FLOAT_EQ(ev[0].volume, 0.8f);
    EXPECT_FALSE(ev[0].audible());
    EXPECT_TRUE(ev[1].audible());
    EXPECT_FALSE(ev[2].mute);
    EXPECT_FALSE(ev[2].audible());
}

TEST(AudioTest, PausedSourceHoldsLaterOneShotsUntilPlayedAgain) {
    TestEngine t;
    auto s = BuildSources(t);
    auto& audio = t.engine->audio();
    auto tap = audio.LoadClip("Audio/Tap.ogg");
    s.sfx->PlayOneShot(tap);
    s.sfx->Pause();
    s.sfx->PlayOneShot(tap);
    // A one-shot on a paused source is still recorded, but marked paused and therefore not
    // audible.
    EXPECT_TRUE(audio.events().back().paused);
    EXPECT_FALSE(audio.events().back().audible());
    s.sfx->Play();  // no clip of its own: lifts the pause only
    EXPECT_FALSE(s.sfx->isPaused());
    s.sfx->PlayOneShot(tap);
    EXPECT_TRUE(audio.events().back().audible());
}

TEST(AudioTest, ClipLengthEndsPlaybackUnlessLooping) {
    TestEngine t;
    auto s = BuildSources(t);
    auto& audio = t.engine->audio();
    auto car = audio.LoadClip("Audio/Car.ogg");
    EXPECT_EQ(car, audio.LoadClip("Audio/Car.ogg"));  // cached
    EXPECT_NEAR(car->length(), 2.0f, 0.01f);
    EXPECT_NEAR(audio.LoadClip("Audio/Tap.ogg")->length(), 0.07f, 0.005f);

    s.sfx->clip = car;
    s.sfx->Play();
    s.music->clip = car;
    s.music->loop = true;
    s.music->Play();
    // The clip lasts about 2 s: after 1.0 s both sources play, and after 2.2 s in total only the
    // looping one does.
    t.Run(1.0f);
    EXPECT_TRUE(s.sfx->isPlaying());
    t.Run(1.2f);
    EXPECT_FALSE(s.sfx->isPlaying());
    EXPECT_TRUE(s.music->isPlaying());
    s.music->Pause();
    EXPECT_FALSE(s.music->isPlaying());
    s.music->UnPause();
    EXPECT_TRUE(s.music->isPlaying());

    // Hiding the object silences its source.
    s.music->gameObject().SetActive(false);
    EXPECT_FALSE(s.music->isPlaying());
    EXPECT_EQ(audio.events().back().action, eng::AudioEvent::Stop);
}

TEST(AudioTest, MissingFileIsReportedOnceAndPlaysNothing) {
    TestEngine t;
    auto s = BuildSources(t);
    // The capture has to exist before the first LoadClip, since the second load of the same path
    // logs nothing.
    eng::LogCapture log;
    auto clip = t.engine->audio().LoadClip("Audio/NoSuch.ogg");
    t.engine->audio().LoadClip("Audio/NoSuch.ogg");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "NoSuch");
    EXPECT_FALSE(clip->hasLength());
    int lines = 0;
    for (auto& l : log.Lines()) lines += l.find("NoSuch.ogg") != std::string::npos;
    EXPECT_EQ(lines, 1);
    s.sfx->clip = clip;
    s.sfx->Play();  // records, never crashes
    EXPECT_EQ(t.engine->audio().events().back().clip, "NoSuch");

    std::string why;
    // A negative length signals failure, and the reason text must name the file.
    EXPECT_LT(eng::AudioFileInfo::ReadLength(std::string(SWITCHBACK_RESOURCES) + "/Audio/clips.json", &why),
              0);
    EXPECT_NE(why.find("clips.json"), std::string::npos);
}

TEST(AudioTest, DeviceBackendLoadsChunksAndDrivesVoices) {
    // The final 0 keeps a driver already chosen in the environment. The variable must be set
    // before AudioSystem opens the device to have an effect.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::AudioSystem audio(false, SWITCHBACK_RESOURCES);
    if (audio.silent()) GTEST_SKIP() << "no audio driver on this machine";
    auto car = audio.LoadClip("Audio/Car.ogg");
    ASSERT_TRUE(car->loaded());
    EXPECT_NEAR(car->length(), 2.0f, 0.02f);  // decoded length agrees with the header's

    auto a = audio.StartVoice(*car, true, 0.5f, false);
    auto b = audio.StartVoice(*car, false, 1.0f, true);
    ASSERT_GE(a.channel, 0);
    ASSERT_GE(b.channel, 0);
    EXPECT_NE(a.channel, b.channel);
    EXPECT_TRUE(audio.VoiceActive(a));
    EXPECT_TRUE(audio.VoiceActive(b));  // paused voices keep their channel
    audio.StopVoice(a);
    EXPECT_FALSE(audio.VoiceActive(a));
    auto c = audio.StartVoice(*car, false, 1.0f, false);  // may reuse a's channel
    // If c took over a's channel number, a's old handle must still read as inactive, so a handle
    // cannot be judged by its channel alone.
    EXPECT_FALSE(audio.VoiceActive(a));
    EXPECT_TRUE(audio.VoiceActive(c));
}

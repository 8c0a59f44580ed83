/*
 * Drives the player's MoveController through whole race scenes and checks what is left behind:
 * position along z, pause and manoeuvre flags, animator status, engine sound and saved
 * preferences. Tests that need a moving racer build Running, which enters the race and releases
 * the player; the rest enter a RaceFixture themselves and see the state at the start line. After a
 * call on the controller, test.Run or test.Frame lets scene time pass, because delayed rejoins and
 * path movement show only then.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/path/PathFollower.h"
#include "engine/path/WaypointPath.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "game/audio/AudioManager.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/player/MoveController.h"
#include "game/player/Vehicle.h"
#include "game/vehicles/GetSpeed.h"
#include "game/vehicles/SetSpeed.h"
#include "support/RaceFixture.h"

using sb::MoveController;
using sb::Pref;
using testing_support::RaceFixture;

namespace {

float Z(const MoveController& m) { return m.transform().position().z; }
// The id indexes vehicles directly, so it must be an existing slot; a negative id would turn into
// a huge index in the cast.
int Status(const MoveController& m, int id) {
    return m.vehicles[static_cast<size_t>(id)]->animator->GetInteger(sb::Const::status);
}

// A race scene, started and released, with the player running on its main path.
struct Running : RaceFixture {
    // A constructor cannot use ASSERT_TRUE, which returns from the function, so the outcome goes
    // into ok and a test must assert on it before touching the player.
    explicit Running(const std::string& tag) : RaceFixture(tag) {
        ok = EnterRace();
        if (ok) {
            test.Run(0.2f);  // past the pause just after the scene starts
            game().PlayGame();
            test.Run(0.5f);
        }
    }
    bool ok = false;
};

}  // namespace

TEST(PlayerControllerTest, SavedLevelZeroBecomesOne) {
    // The zero has to be saved before the race is entered, because the correction to 1 is expected
    // to be done by the time EnterRace returns.
    RaceFixture race("level0", [] { Pref::SetLevel(0); });
    ASSERT_TRUE(race.EnterRace());
    EXPECT_EQ(Pref::GetLevel(), 1);
    EXPECT_EQ(race.player().LevelCurrent, 1);
}

TEST(PlayerControllerTest, WaitsAtTheStartLineUntilContinute) {
    RaceFixture race("start");
    ASSERT_TRUE(race.EnterRace());
    MoveController& m = race.player();
    ASSERT_NE(m.pathManagers[0], nullptr);
    EXPECT_EQ(m.sm->path(), m.pathManagers[0]);
    EXPECT_NE(m.TargetFinish, nullptr);
    EXPECT_EQ(Status(m, 0), 3);
    EXPECT_FALSE(m.isPause) << "the follower runs for 0.1 s";
    race.test.Run(0.12f);
    EXPECT_TRUE(m.isPause);
    // Taken only after the pause, since the follower still moves during the first 0.1 s; from here
    // on the position must not change at all.
    const float z = Z(m);
    race.test.Run(2.0f);
    EXPECT_FLOAT_EQ(Z(m), z) << "paused at the start line";

    race.game().PlayGame();
    EXPECT_FALSE(m.isPause);
    EXPECT_EQ(Status(m, 0), 0);
    race.test.Run(1.0f);
    EXPECT_NEAR(Z(m) - z, 20.0f, 1.0f) << "the road speed on foot";
    EXPECT_EQ(Pref::GetVehiclePref(), "Human 0");
    EXPECT_EQ(Pref::GetTopographicPref(), 0);
}

TEST(PlayerControllerTest, RunToNextPointRejoinsAtOnceOrAfterItsDelay) {
    for (float delay : {0.0f, 1.1f}) {
        SCOPED_TRACE("delay " + std::to_string(delay));
        Running race("rejoin");
        ASSERT_TRUE(race.ok);
        MoveController& m = race.player();
        m.PauseGame();
        // All three flags are raised by hand so that the rejoin has something to clear.
        m.checkCar = m.checkFly = m.checkBalloon = true;
        const float z = Z(m);
        m.RunToNextPoint(delay);
        if (delay > 0) {
            // For the 1.1 s delay this stops at 1.0 s, still paused; the 0.15 s run below reaches
            // 1.15 s, just after the rejoin is due.
            race.test.Run(delay - 0.1f);
            EXPECT_TRUE(m.isPause);
            EXPECT_FLOAT_EQ(Z(m), z);
            race.test.Run(0.15f);
        } else {
            // Even without a delay the rejoin is given one frame before the flags are read.
            race.test.Frame();
        }
        EXPECT_FALSE(m.isPause);
        EXPECT_FALSE(m.checkCar || m.checkFly || m.checkBalloon) << "the rejoin clears the manoeuvre flags";
        race.test.Run(0.5f);
        EXPECT_GT(Z(m), z + 5.0f) << "running again";
    }
}

TEST(PlayerControllerTest, BlockedSectionStopsAndRejoins) {
    Running race("blocked");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.player();

    EXPECT_FALSE(m.SetCheckCarMove(0.5f)) << "not blocked: nothing happens";
    EXPECT_FALSE(m.isPause);

    // With false the section is left again after the delay: at 0.15 s the racer still stands, at
    // 0.65 s it is under way.
    m.SetCheckCarMove(false, 0.2f);
    EXPECT_TRUE(m.isPause);
    const float z = Z(m);
    race.test.Run(0.15f);
    EXPECT_FLOAT_EQ(Z(m), z);
    race.test.Run(0.5f);
    EXPECT_FALSE(m.checkCar);
    EXPECT_FALSE(m.isPause);
    EXPECT_GT(Z(m), z);

    race.test.Run(1.0f);  // past the 1 s that blocks a second restart
    // With true the racer stays stopped and checkCar stays set, which is the state in which the
    // one-argument overload returns true and schedules the rejoin.
    m.SetCheckCarMove(true, 0.0f);
    EXPECT_TRUE(m.checkCar);
    EXPECT_TRUE(m.isPause);
    EXPECT_TRUE(m.SetCheckCarMove(0.3f));
    race.test.Run(0.5f);
    EXPECT_FALSE(m.checkCar) << "rejoined 0.3 s later";
}

TEST(PlayerControllerTest, SwitchingToTheSamePathSlotTwiceDoesNothingTheSecondTime) {
    Running race("slots");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.player();
    m.SetPathManager(1, true, false, false);
    EXPECT_EQ(m.IdPath, 1);
    EXPECT_TRUE(m.isPause);
    EXPECT_TRUE(m.checkFly);
    // Cleared by hand so that another pause from the next call would show.
    m.isPause = false;
    m.SetPathManager(1, false, false, false);
    EXPECT_FALSE(m.isPause) << "same slot: no pause";
    m.SetPathManager(0, false, true, false);
    EXPECT_EQ(m.IdPath, 0);
    EXPECT_TRUE(m.checkFly) << "a set flight flag is never cleared here";
    EXPECT_EQ(m.sm->path(), m.pathManagers[0]);
}

TEST(PlayerControllerTest, ContinueMoveAtSpeedZeroPlacesTheRacerWithoutMoving) {
    Running race("continue");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.player();
    // At speed zero the follower cannot leave the node it is put on, so the position can be
    // compared with node 3 even after half a second.
    m.SetSpeed->SetSpeedNow(0);
    m.isPause = m.checkBalloon = true;
    m.ContinueMove(3);
    race.test.Run(0.5f);
    const glm::vec3 node = m.pathManagers[0]->Point(3);
    EXPECT_NEAR(Z(m), node.z, 1e-3f);
    EXPECT_FLOAT_EQ(m.sm->speed(), 0.0f);
    EXPECT_FALSE(m.isPause);
    EXPECT_FALSE(m.checkBalloon);
}

TEST(PlayerControllerTest, EngineSoundFollowsTheVehicle) {
    RaceFixture race("audio");
    ASSERT_TRUE(race.EnterRace());
    MoveController& m = race.player();
    sb::AudioManager& audio = *sb::AudioManager::instance;
    eng::AudioSource& au = *m.au;
    m.SetAudio(5);
    EXPECT_EQ(au.clip, audio.Car) << "the armoured car sounds like the car";
    EXPECT_TRUE(au.isPlaying());
    EXPECT_FLOAT_EQ(au.volume(), 0.3f);
    m.SetAudio(8);
    EXPECT_EQ(au.clip, audio.kaya);
    // The order of these calls matters: the unknown id 12 is expected to keep the clip that id 8
    // has just set.
    m.SetAudio(12);
    EXPECT_EQ(au.clip, audio.kaya) << "unknown ids keep the clip";
    m.SetAudio(0);
    EXPECT_FALSE(au.isPlaying()) << "the runner is silent";
}

TEST(PlayerControllerTest, EngineSoundIsMutedWhenEffectsAreOff) {
    RaceFixture race("mute", [] { Pref::Fn_SetSfx(0); });
    ASSERT_TRUE(race.EnterRace());
    EXPECT_TRUE(race.player().au->mute());
}

TEST(PlayerControllerTest, TransformationPlaysFasterOnBothControllers) {
    RaceFixture race("anim");
    ASSERT_TRUE(race.EnterRace());
    sb::Vehicle& v = *race.player().vehicles[0];
    // A second animator is attached by hand to cover a vehicle with animator2 set: both receive
    // the same status, but status 1 speeds them up differently, 1.3 and 2.0, and status 10 brings
    // both back to 1.0.
    auto& rider = v.gameObject().AddComponent<eng::Animator>();
    v.animator2 = &rider;
    v.SetAnimation(1);
    EXPECT_FLOAT_EQ(v.animator->speed(), 1.3f);
    EXPECT_FLOAT_EQ(rider.speed(), 2.0f);
    EXPECT_EQ(v.animator->GetInteger(sb::Const::status), 1);
    EXPECT_EQ(rider.GetInteger(sb::Const::status), 1);
    v.SetAnimation(10);
    EXPECT_FLOAT_EQ(v.animator->speed(), 1.0f);
    EXPECT_FLOAT_EQ(rider.speed(), 1.0f);
    EXPECT_EQ(rider.GetInteger(sb::Const::status), 10);
}

TEST(PlayerControllerTest, StartAgainRestartsAtTheMarkerWithTheRunnersLocks) {
    Running race("again");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.player();
    // Loosened first, so that the FreezeAll found at the end can only have been put back by the
    // restart.
    m.rb->setConstraints(eng::RigidbodyConstraints::None);
    // The 5 appears only in the marker's name and the marker is given no position here, so the
    // restart has to take the index from the name and the place from the path's point 5.
    eng::GameObject& marker = race.active()->CreateObject("W5.Point");
    m.StartAgians(marker);
    EXPECT_EQ(m.sm->startPoint, 5);
    EXPECT_NEAR(Z(m), m.pathManagers[0]->Point(5).z, 1e-3f);
    race.test.Frame();
    race.test.Frame();
    EXPECT_EQ(m.rb->constraints(), eng::RigidbodyConstraints::FreezeAll) << "on foot from the ground";
    EXPECT_TRUE(m.sm->lockRotationX && m.sm->lockRotationY && m.sm->lockRotationZ);
}

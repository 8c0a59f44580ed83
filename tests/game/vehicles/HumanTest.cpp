/*
 * Feeds zones, obstacles and ground contacts to the runner's handlers and checks what they do to
 * the racer that carries it. The section named by a zone goes into the shared preferences, and
 * from there come speed, pose, body locks and the jump off a ramp. Effects that take time, such as
 * the arc, the balloon's push and the step into the runner, are checked by running the race past
 * their delays. Sounds are cleared first where a test asks whether one was played.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/app/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "game/audio/AudioManager.h"
#include "game/core/Const.h"
#include "game/race/EffectsManager.h"
#include "game/vehicles/Human.h"
#include "game/vehicles/MoveParaliding.h"
#include "tests/game/vehicles/VehicleRace.h"

using eng::RigidbodyConstraints;
using sb::Const;
using sb::Pref;
using testing_support::VehicleRace;

namespace {

// The pose is the animator's integer parameter on model 0, the runner, so it can be read without
// waiting for a clip.
int Status(VehicleRace& r) { return r.Model<sb::Human>(0).animator->GetInteger(Const::status); }

}  // namespace

// What each kind of section does to the runner: its on-foot speed, its pose, the body's locks, the climb
// sound and the jump off a ramp.
TEST(HumanTest, SectionZonesSetSpeedPoseAndLocks) {
    struct Case {
        // The number in the zone's name picks the section: "L06 cliff" gives 6. The part with
        // segment and lane is appended when the zone is built.
        const char* zone;
        int topography, speed, status;
        bool climbSound, jumps;
    };
    const Case cases[] = {
        {"L00 road", 0, 20, 0, false, false},
        {"L02 dirt", 2, 15, 0, false, false},
        {"L06 cliff", 6, 10, 2, true, false},
        {"L07 ramp", 7, 18, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        VehicleRace race("human-zone");
        ASSERT_TRUE(race.ok);
        auto& human = race.Model<sb::Human>(0);
        // The body starts kinematic, so the check on road and dirt proves that the zone released
        // it. Cliff and ramp are left out of that check.
        race.m().SetKinematic(true);
        race.ClearSounds();
        const glm::vec3 before = race.Pos();
        // Section 4 is not among the cases, so each of them shows a real change and leaves 4
        // behind as the old section.
        Pref::SetTopographicPref(4);
        human.OnTriggerEnter(race.Zone(std::string(c.zone) + " s1 lane0", Const::WayPoint));

        EXPECT_EQ(Pref::GetTopographicPref(), c.topography);
        EXPECT_EQ(Pref::GetOldTopographicPref(), 4);
        EXPECT_FLOAT_EQ(race.Speed(), static_cast<float>(c.speed)) << "set before the jump, too";
        EXPECT_EQ(Status(race), c.status);
        // The expected value is compared both ways: the cliff must play the climb sound and the
        // other sections must not.
        EXPECT_EQ(race.Played(sb::AudioManager::instance->Climp->name()), c.climbSound);
        eng::RigidBody& body = *race.m().rb;
        if (c.topography == 0) {
            EXPECT_EQ(body.constraints(), RigidbodyConstraints::FreezeAll);
        }
        if (c.topography != 6 && c.topography != 7) {
            EXPECT_FALSE(body.isKinematic());
        }
        EXPECT_EQ(race.m().checkFly, c.jumps);
        if (c.jumps) {
            EXPECT_TRUE(race.m().MoveParaliding->isFly);
            race.test.Run(0.3f);
            EXPECT_GT(race.Pos().y, before.y + 2.0f) << "on the arc";
            // Together with the first 0.3 s this makes 0.62 s, just past the 0.6 s of the jump.
            race.test.Run(0.32f);
            EXPECT_NEAR(race.Pos().z, before.z + 7.0f, 0.5f) << "7 forward in 0.6 s";
            // After landing, only rotation and sideways movement stay locked, so the body can
            // still move up, down and forward.
            EXPECT_EQ(body.constraints(),
                      RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX);
        }
    }
}

TEST(HumanTest, TopOfTheCliffRejoinsOnlyOnceTheClimbIsOver) {
    VehicleRace race("human-climb");
    ASSERT_TRUE(race.ok);
    auto& human = race.Model<sb::Human>(0);
    human.OnTriggerEnter(race.Zone("L06 cliff", Const::WayPoint));
    // While the current section is 6 the line must not put the runner back on the road, or it
    // would leave the wall before the top.
    human.OnTriggerEnter(race.Zone("lineHuman s3 lane0", Const::lineHuman));
    EXPECT_EQ(Pref::GetTopographicPref(), 6) << "still climbing";

    // Moving on to section 2 ends the climb, and after that the next marker is allowed to reset
    // the section to 0 and the speed to 20.
    human.OnTriggerEnter(race.Zone("L02 dirt", Const::WayPoint));
    human.OnTriggerEnter(race.Zone("train s3 lane0", Const::train));
    EXPECT_EQ(Pref::GetTopographicPref(), 0);
    EXPECT_FLOAT_EQ(race.Speed(), 20.0f) << "the road speed";
}

TEST(HumanTest, LandingLineWithoutANumberIsLoggedAndChangesNothing) {
    VehicleRace race("human-line");
    ASSERT_TRUE(race.ok);
    auto& human = race.Model<sb::Human>(0);
    race.m().checkFly = true;
    Pref::SetTopographicPref(7);
    {
        // The capture lives only in this block, so the good line further down is handled outside
        // it.
        eng::LogCapture log;
        human.OnTriggerEnter(race.Zone("landing lane0", Const::line));
        bool logged = false;
        for (const auto& line : log.Lines())
            logged = logged || (line.rfind("Error ", 0) == 0 && line.size() > 6);
        EXPECT_TRUE(logged) << "\"Error \" and the message";
    }
    // A name that gives no section must leave the flight as it was, with neither the flag nor the
    // section touched, so that a later valid line can still end it.
    EXPECT_TRUE(race.m().checkFly);
    EXPECT_EQ(Pref::GetTopographicPref(), 7);

    // A good line ends the flight on its section.
    human.OnTriggerEnter(race.Zone("P04 meadow s5 lane0 landing", Const::line));
    EXPECT_FALSE(race.m().checkFly);
    EXPECT_EQ(Pref::GetTopographicPref(), 4);
    EXPECT_FLOAT_EQ(race.Speed(), 16.0f);
}

TEST(HumanTest, BalloonPushesTheRunnerBackAndItRejoinsLater) {
    VehicleRace race("human-balloon");
    ASSERT_TRUE(race.ok);
    auto& human = race.Model<sb::Human>(0);
    race.test.Run(1.0f);
    race.ClearSounds();
    const float z = race.Pos().z;
    eng::GameObject& balloon =
        race.Zone("balloon s1 lane0", Const::balloon, race.Pos() + glm::vec3(0, 2.5f, 1));
    human.OnTriggerEnter(balloon);
    EXPECT_FALSE(balloon.activeSelf());
    EXPECT_TRUE(race.Played(sb::AudioManager::instance->Balloon->name()));
    eng::GameObject* burst = sb::EffectsManager::instance->effects[0].get();
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->activeSelf());
    EXPECT_NEAR(burst->transform().position().z, z + 4.0f, 0.01f);
    EXPECT_TRUE(race.m().checkBalloon);

    race.test.Run(0.3f);
    EXPECT_LT(race.Pos().z, z - 1.0f) << "pushed back along the track";
    EXPECT_TRUE(race.m().isPause);
    // 0.9 s have now passed, more than the 0.7 s of the push. The wait after it leaves time for
    // the rejoining itself.
    race.test.Run(0.6f);
    EXPECT_TRUE(race.RunUntil([&] { return !race.m().isPause; }, 1.0f)) << "back on the path after 0.7 s";
    const float back = race.Pos().z;
    race.test.Run(0.5f);
    EXPECT_GT(race.Pos().z, back + 3.0f) << "running again";
}

TEST(HumanTest, RockStopsTheRunner) {
    VehicleRace race("human-rock");
    ASSERT_TRUE(race.ok);
    race.Model<sb::Human>(0).OnTriggerEnter(race.Zone("Rock s1 lane0", Const::Rock));
    EXPECT_FLOAT_EQ(race.Speed(), 0.0f);
    EXPECT_TRUE(race.m().isRock);
}

// Solid "line" ground: landing from a jump rejoins the path; ground named with a final 1 also levels the
// runner; after the helicopter the landing is the controller's.
TEST(HumanTest, TouchingLineGroundEndsAJump) {
    // oldVehicle is the vehicle the racer had before the runner. levels and lands are separate
    // because a final 1 in the name straightens the runner even when the landing is left to the
    // controller, as in the third case.
    struct Case {
        const char* ground;
        int oldVehicle;
        bool levels, lands;
    };
    const Case cases[] = {
        {"P02 dirt s2 ground", 0, false, true},
        {"P02 landing s8 ground 1", 1, true, true},
        {"P02 landing s8 ground 1", 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ground) + " after vehicle " + std::to_string(c.oldVehicle));
        VehicleRace race("human-ground");
        ASSERT_TRUE(race.ok);
        auto& human = race.Model<sb::Human>(0);
        Pref::SetOldVehicle(c.oldVehicle);
        race.m().checkFly = true;
        // A tilt of 0.3 rad gives a quaternion with w = cos 0.15, about 0.989. That is far enough
        // from 1 for the 1e-5 test below to tell tilted from level.
        const glm::quat tilt = glm::angleAxis(0.3f, glm::vec3(1, 0, 0));
        race.m().transform().setRotation(tilt);
        human.OnCollisionEnter(race.Zone(c.ground, Const::line));
        // Contact with untagged ground must change nothing: it may neither level the runner in the
        // first case nor end the flight in the third.
        human.OnCollisionEnter(race.Zone("Rock body", Const::Untagged));
        const bool level = std::abs(race.m().transform().rotation().w - 1.0f) < 1e-5f;
        EXPECT_EQ(level, c.levels);
        EXPECT_EQ(race.m().checkFly, !c.lands);
    }
}

// The step of a transformation into the runner: a racer waiting at a block rejoins 0.2 s later, and the
// music goes off 0.8 s later only if the race was already over when the step started.
TEST(HumanTest, ChangingToTheRunnerRejoinsAndEndsTheMusicAfterTheFinish) {
    VehicleRace race("human-step");
    ASSERT_TRUE(race.ok);
    sb::MoveController& m = race.m();
    auto& human = race.Model<sb::Human>(0);
    eng::AudioSource& music = *sb::AudioManager::instance->audioSource1;
    const float volume = music.volume();
    // With the music already silent, the final check for 0 would prove nothing.
    ASSERT_GT(volume, 0.0f);

    m.checkCar = true;
    m.PauseGame();
    m.StartRoutine(human.ProccessHuman(0, 0, "Human 0", 0.5f));
    // No frame has run since the start, so the flag is cleared in the part of the routine before
    // its first wait. The pause, in contrast, is lifted only after 0.2 s.
    EXPECT_FALSE(m.checkCar);
    EXPECT_TRUE(m.isPause);
    EXPECT_TRUE(race.RunUntil([&] { return !m.isPause; }, 0.5f)) << "rejoined";
    race.test.Run(1.0f);
    EXPECT_FLOAT_EQ(music.volume(), volume) << "the race was not over";

    m.StartRoutine(human.ProccessHuman(0, 0, "Human 0", 0.5f));
    // The step looks at the result as it starts, so setting it now must not silence the music. It
    // stays set, and the third step below is the one that sees it.
    m.IsWin = true;  // too late for that step
    race.test.Run(1.0f);
    EXPECT_FLOAT_EQ(music.volume(), volume);

    m.StartRoutine(human.ProccessHuman(0, 0, "Human 0", 0.5f));
    // 0.7 s and then 0.9 s lie on either side of the 0.8 s delay, so the music must still play at
    // the first check and be off at the second.
    race.test.Run(0.7f);
    EXPECT_FLOAT_EQ(music.volume(), volume);
    race.test.Run(0.2f);
    EXPECT_FLOAT_EQ(music.volume(), 0.0f);
}

// A section met while the runner's transformation clip plays leaves the clip to end and apply the change.
TEST(HumanTest, SectionDuringTheTransformationDoesNotCutItShort) {
    VehicleRace race("human-transform");
    ASSERT_TRUE(race.ok);
    race.m().ProccessMove("Car 1", 0);
    race.test.Frame();
    // The zone arrives one frame into the clip. Section and speed change at once, but the runner's
    // animation must not be restarted, since the clip's end is what stores "Car 1".
    race.Model<sb::Human>(0).OnTriggerEnter(race.Zone("L02 dirt s2 lane0", Const::WayPoint));
    EXPECT_EQ(Pref::GetTopographicPref(), 2);
    EXPECT_FLOAT_EQ(race.Speed(), 15.0f);
    EXPECT_TRUE(race.RunUntil([] { return Pref::GetVehiclePref() == "Car 1"; }, 1.0f));
}

/*
 * Flies a racer through the controller's tweens and checks where it is, when, and which flags it
 * carries. A flight begins by asking for a vehicle and waiting until the transformation clip
 * stores it; from there a take-off leg, a cruise, a wall climb, a descent or a lake crossing moves
 * the racer while the path follower is paused. Tests end by checking that the racer lands, rejoins
 * its path or carries on as expected. Expected times are worked out as distance over speed, so
 * they depend on the speed table and on the order in which legs start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/path/PathFollower.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Ease.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/player/MoveController.h"
#include "game/player/ProccessAxis.h"
#include "game/vehicles/GetSpeed.h"
#include "game/vehicles/MoveCano.h"
#include "game/vehicles/MoveParaliding.h"
#include "support/RaceFixture.h"

using sb::MoveController;
using sb::Pref;
using testing_support::RaceFixture;

namespace {

// A running race with short cuts for the racer's position and for the take-off that most flight
// tests begin with.
struct Running : testing_support::RunningRace {
    using RunningRace::RunningRace;
    glm::vec3 At() { return m().transform().position(); }
    // Asks for the helicopter and runs to the frame its clip ends; returns the time that took.
    bool TakeOff() {
        // The digit closing the label is the vehicle's id, and the stored vehicle only becomes 2
        // once the clip is over. If that takes more than 1 s the result is false, so callers
        // assert it before they look at the flight.
        m().ProccessMove("Helicopter 2", 0);
        return RunUntil([] { return Pref::GetNewVehicle() == 2; }, 1.0f);
    }
};

// The frame length for loops that add up elapsed time themselves; it also serves as the unit for
// their tolerances.
constexpr float kDt = 1.0f / 60.0f;

}  // namespace

TEST(FlightTest, TakeOffClimbsNineUpAndForwardThenCruisesAtTwentyToTheFinish) {
    Running race("takeoff");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.m();
    // Starting from section 2 lets the checks below see the take-off put 0 in its place and keep 2
    // as the old section.
    Pref::SetTopographicPref(2);
    // The times below are worked out for a flight speed of 10, so a changed table must stop the
    // test here and not show up as a puzzling timing error.
    ASSERT_FLOAT_EQ(m.getSpeedVehicle(6), 10.0f) << "the flight speed of the shipped table";
    ASSERT_TRUE(race.TakeOff());
    const glm::vec3 p = race.At();
    EXPECT_FLOAT_EQ(m.sm->speed(), 0.0f);
    EXPECT_FALSE(m.sm->IsMoving());
    EXPECT_EQ(Pref::GetTopographicPref(), 0);
    EXPECT_EQ(Pref::GetOldTopographicPref(), 2);
    // Landing lines are not yet looked for at the moment of take-off. The flag is on by 0.32 s,
    // when the racer has left the ground it started from.
    EXPECT_FALSE(m.checkColliderLine);

    race.test.Run(0.32f);
    EXPECT_TRUE(m.rb->isKinematic()) << "the flight tweens alone carry the racer";
    EXPECT_TRUE(m.checkHelicopter);
    EXPECT_TRUE(m.checkColliderLine);
    EXPECT_TRUE(m.MoveParaliding->isFly);

    float t = 0.32f;
    // The second leg becoming active marks the end of the first. The limit of 3 s keeps the loop
    // from hanging if that never happens.
    while (!m.tweenMoveHeliopter2.IsActive() && t < 3.0f) {
        race.test.Frame(kDt);
        t += kDt;
    }
    // 9 up and 9 forward is a line of √162, about 12.73 units, which takes 1.27 s at 10 units per
    // second.
    EXPECT_NEAR(t, std::sqrt(162.0f) / 10.0f, 2 * kDt) << "leg 1 lasts its length over the flight speed";
    const glm::vec3 top = race.At();
    // p was read after leg 1's first frame.
    const float leg1 = std::sqrt(162.0f) / 10.0f;
    // One frame of 1/60 s out of 1.27 s is about 1.3 percent of the leg, so from p only about 8.88
    // of the 9 units remain on each axis.
    EXPECT_NEAR(glm::distance(top, p + glm::vec3(0.0f, 9.0f, 9.0f) * (1.0f - kDt / leg1)), 0.0f, 0.02f);

    const float finishZ = m.TargetFinish->position().z;
    race.test.Run(2.0f);
    const glm::vec3 later = race.At();
    EXPECT_NEAR(later.z - top.z, 40.0f, 0.5f) << "leg 2 flies at 20 units per second";
    EXPECT_FLOAT_EQ(later.x, p.x);
    // Leg 2 heads for the take-off height at the finish's z.
    const float expectedY = top.y + (p.y - top.y) * (later.z - top.z) / (finishZ - top.z);
    EXPECT_NEAR(later.y, expectedY, 0.05f);
}

TEST(FlightTest, TheFlightPassesOverRisingGroundUntouched) {
    // Level 1 climbs 24 by its stairs and cliff; leg 2 flies lower than the cliff's top. A kinematic body
    // goes through; a body left to physics would be stopped and would take the cliff for a landing.
    Running race("overcliff");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.m();
    ASSERT_TRUE(race.TakeOff());
    ASSERT_TRUE(race.RunUntil([&] { return m.tweenMoveHeliopter2.IsActive(); }, 2.0f));
    const float z0 = race.At().z;
    // 22 s at 20 units per second makes the 440 units checked below. A stop on the way, even a
    // brief one, would leave the racer more than 2 units short.
    race.test.Run(22.0f);
    EXPECT_NEAR(race.At().z - z0, 440.0f, 2.0f) << "past the cliff at z 398 at full speed";
    // A landing clears this flag, so finding it still set shows that the cliff was not taken for
    // ground.
    EXPECT_TRUE(m.checkColliderLine) << "no landing was taken on the way";
    EXPECT_TRUE(m.tweenMoveHeliopter2.IsPlaying());
}

TEST(FlightTest, WallClimbGoesOntoWallsMarkedWAndStraightUpOtherwise) {
    for (bool toWall : {true, false}) {
        SCOPED_TRACE(toWall ? "onto the wall" : "straight up");
        Running race("wall");
        ASSERT_TRUE(race.ok);
        MoveController& m = race.m();
        ASSERT_TRUE(race.TakeOff());
        race.test.Run(0.5f);
        const glm::vec3 s0 = race.At();
        eng::GameObject& wall = race.active()->CreateObject(toWall ? "wall s9 lane0 W" : "wall s9 lane0 up");
        wall.setTag(sb::Const::wall);
        // The wall is 15 up and 12 ahead. Climbing onto it is a line of about 19.2 units, going
        // straight up one of 15, so the two cases also differ in how long they take.
        wall.transform().setPosition(s0 + glm::vec3(0.0f, 15.0f, 12.0f));
        m.SetWallHelicopter(toWall, wall);
        EXPECT_TRUE(m.ColliderWall);
        // The old legs must be gone at once and not when the climb starts, or they would go on
        // moving the racer during the 0.1 s wait.
        EXPECT_FALSE(m.tweenMoveHeliopter1.IsActive() || m.tweenMoveHeliopter2.IsActive())
            << "the take-off legs are dropped";
        race.test.Run(0.05f);
        EXPECT_FALSE(m.HelicopterFlyUp) << "the climb starts 0.1 s later";
        ASSERT_TRUE(race.RunUntil([&] { return m.HelicopterFlyUp; }, 0.2f));
        // The position is read again once the climb begins, because the target and the climbing
        // time are counted from there and not from where the wall was met.
        const glm::vec3 s = race.At();
        const glm::vec3 target(s.x, wall.transform().position().y,
                               toWall ? wall.transform().position().z : s.z);
        const float climb = glm::distance(s, target) / m.getSpeedVehicle(6);
        // Stops 0.1 s before the expected arrival, where the climb must still be on. It then has
        // to end within the next 0.3 s, which bounds the duration from both sides.
        race.test.Run(climb - 0.1f);
        EXPECT_TRUE(m.HelicopterFlyUp);
        ASSERT_TRUE(race.RunUntil([&] { return !m.HelicopterFlyUp; }, 0.3f));
        EXPECT_NEAR(glm::distance(race.At(), target), 0.0f, 0.4f);
        race.test.Run(1.0f);
        EXPECT_NEAR(race.At().y, target.y, 0.01f) << "then on to the finish at that height";
        // After one second the distance flown equals the speed as a number, so the two can be
        // compared directly.
        EXPECT_NEAR(race.At().z - target.z, m.getSpeedVehicle(0), 1.0f) << "at the on-foot road speed";
    }
}

TEST(FlightTest, LeavingTheHelicopterMidClimbFallsByGravity) {
    Running race("midclimb");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.m();
    ASSERT_TRUE(race.TakeOff());
    race.test.Run(0.5f);
    eng::GameObject& wall = race.active()->CreateObject("wall s9 lane0 up");
    // 40 units of climb take far longer than the 0.5 s that follows, so the change of vehicle is
    // asked for with the climb well under way.
    wall.transform().setPosition(race.At() + glm::vec3(0.0f, 40.0f, 5.0f));
    m.SetWallHelicopter(false, wall);
    race.test.Run(0.5f);
    ASSERT_TRUE(m.HelicopterFlyUp);
    m.ProccessMove("Human 0", 0);
    ASSERT_TRUE(race.RunUntil([] { return Pref::GetNewVehicle() == 0; }, 1.0f));
    // Leaving the helicopter normally starts this tween, as the next test shows. After a wall
    // climb it must stay off and the body must be non-kinematic, since only then can gravity bring
    // the racer down.
    EXPECT_FALSE(m.TweenMove.IsActive()) << "no descent tween";
    EXPECT_FALSE(m.rb->isKinematic());
    race.test.Frame();
    const float y = race.At().y;
    race.test.Run(0.3f);
    EXPECT_LT(race.At().y, y - 1.0f) << "falling";
}

TEST(FlightTest, LeavingTheHelicopterDescendsAndLandsOnTheGround) {
    Running race("descent");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.m();
    ASSERT_TRUE(race.TakeOff());
    // 0.8 s is less than the 1.27 s of the first leg, so the change is asked for while the
    // helicopter is still going up.
    race.test.Run(0.8f);
    m.ProccessMove("Human 0", 0);
    ASSERT_TRUE(race.RunUntil([] { return Pref::GetNewVehicle() == 0; }, 1.0f));
    ASSERT_TRUE(m.TweenMove.IsPlaying());
    const glm::vec3 from = race.At();
    // The flag set during the flight is cleared by the landing, which makes it the sign to wait
    // for. The tween must be stopped along with it, or it would carry the racer on through the
    // road.
    ASSERT_TRUE(race.RunUntil([&] { return !m.checkColliderLine; }, 4.0f)) << "a landing line ends it";
    EXPECT_FALSE(m.TweenMove.IsPlaying());
    EXPECT_LT(race.At().y, from.y);
    EXPECT_GT(race.At().y, -1.0f) << "stopped on the road, not under it";
    race.test.Run(0.3f);
    EXPECT_FALSE(m.isPause) << "back on its path";
    EXPECT_TRUE(m.sm->IsMoving());
}

// Level 1 has no landing zones: leaving the low helicopter, the glide and the descent must still end on the
// road they come down to (they used to sink through it and on under the track), then the racer runs on.
TEST(FlightTest, LeavingTheHelicopterLandsOnGroundWithoutLandingZones) {
    for (const char* label : {"Paragliding 3", "Car 1", "Human 0"}) {
        SCOPED_TRACE(label);
        Running race("lowflight");
        ASSERT_TRUE(race.ok);
        MoveController& m = race.m();
        ASSERT_TRUE(race.TakeOff());
        ASSERT_TRUE(race.RunUntil([&] { return m.tweenMoveHeliopter2.IsActive(); }, 2.0f));
        race.test.Run(0.5f);
        // The last character of the label is the vehicle's id, so "Car 1" gives 1.
        const int id = label[std::string(label).size() - 1] - '0';
        m.ProccessMove(label, 0);
        ASSERT_TRUE(race.RunUntil([&] { return Pref::GetNewVehicle() == id; }, 1.0f));
        float lowest = race.At().y;
        const bool back = race.RunUntil(
            [&] {
                // The lowest height is gathered inside the wait condition, so a racer that dips
                // below the road and comes back up is still caught.
                lowest = std::min(lowest, race.At().y);
                // All three must hold at once: the follower moves, the pause is lifted and the
                // landing has been taken. One alone could be true while the racer is still in the
                // air.
                return m.sm->IsMoving() && !m.isPause && !m.checkColliderLine;
            },
            8.0f);
        EXPECT_TRUE(back) << "still off the path at " << race.At().y << " / " << race.At().z;
        EXPECT_GT(lowest, -0.5f) << "went under the road";
        EXPECT_FALSE(m.MoveParaliding->isFly);
        const float z = race.At().z;
        race.test.Run(1.0f);
        EXPECT_GT(race.At().z, z + 5.0f) << "running on";
        EXPECT_NEAR(race.At().y, 0.0f, 0.5f) << "on the road";
    }
}

TEST(FlightTest, BalloonPushesTheRacerBackThenItRejoins) {
    Running race("balloon");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.m();
    race.test.Run(1.0f);               // past the first marker
    m.ProccessAxis->LockRotXYZPosX();  // as the runner's balloon reaction does
    const float z = race.At().z;
    // The first argument pushes against the running direction and the second is the time until the
    // racer may rejoin. The runs of 0.3 s and 0.42 s below make 0.72 s, just past it.
    m.StartColliderBallon({0.0f, 0.0f, -700.0f}, 0.7f);
    EXPECT_TRUE(m.isPause);
    EXPECT_TRUE(m.checkBalloon);
    race.test.Run(0.3f);
    EXPECT_LT(race.At().z, z - 1.0f) << "pushed back along the track";
    EXPECT_FALSE(m.GetSpeed->IsMove);
    race.test.Run(0.42f);
    EXPECT_TRUE(m.GetSpeed->IsMove) << "rejoining 0.7 s after the push";
    // Movement is allowed again first, and the balloon and pause flags are checked one frame
    // later. Code reading them right at 0.7 s may still find them set.
    race.test.Frame();
    EXPECT_FALSE(m.checkBalloon);
    EXPECT_FALSE(m.isPause);
    const float back = race.At().z;
    race.test.Run(0.5f);
    EXPECT_GT(race.At().z, back + 3.0f) << "running again";
}

TEST(FlightTest, JumpsAndMovesLeaveThePathAndFlagTheFlight) {
    Running race("jump");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.m();
    const glm::vec3 p = race.At();
    bool landed = false;
    // The target is an absolute position. With a height of 2 and a duration of 0.6 s the top of
    // the arc comes at 0.3 s, where the racer has to be more than 1.5 up.
    m.SetJump(p + glm::vec3(0.0f, 0.0f, 10.0f), 2.0f, 0, 0.6f, eng::Ease::Linear, [&] { landed = true; });
    EXPECT_TRUE(m.isPause);
    EXPECT_TRUE(m.checkFly);
    EXPECT_TRUE(m.MoveParaliding->isFly);
    race.test.Run(0.3f);
    EXPECT_GT(race.At().y, p.y + 1.5f) << "on the arc";
    race.test.Run(0.32f);
    EXPECT_TRUE(landed);
    EXPECT_NEAR(race.At().z, p.z + 10.0f, 0.01f);

    // Cleared by hand, since the jump left it set and the next move could not be seen to set it.
    m.checkFly = false;
    const glm::vec3 q = race.At();
    bool arrived = false;
    // Here the vector is an offset from the racer, unlike the jump's target. The 0.2 s is the
    // delay of the flight flag and not the travel time, which is 10 / 40 = 0.25 s, so the flag
    // comes up shortly before the arrival.
    m.Startmove({0.0f, 0.0f, 10.0f}, 0.2f, [&] { arrived = true; });
    EXPECT_FALSE(m.checkFly);
    race.test.Run(0.22f);
    EXPECT_TRUE(m.checkFly) << "flagged after its time";
    race.test.Run(0.05f);
    EXPECT_TRUE(arrived) << "10 at 40 per second";
    EXPECT_NEAR(race.At().z, q.z + 10.0f, 0.01f);

    m.checkFly = false;
    m.StartParading({0.0f, 0.0f, 5.0f}, 0.2f, 2.0f, 0, 0.6f);
    // This move flags the flight at once and again after its 0.2 s. Clearing the flag in between
    // is what makes the second time visible.
    EXPECT_TRUE(m.checkFly);
    m.checkFly = false;
    race.test.Run(0.22f);
    EXPECT_TRUE(m.checkFly) << "set again after its time";
}

TEST(FlightTest, LakeStartNeedsALakePointAheadAndNoCrossingUnderWay) {
    // 0: a lake point ahead; 1: none; 2: the last crossing is over (its flag stays set until the next
    // change) and this lake point lies ahead, as water right after water has it; 3: the last crossing is
    // over and it reached this lake point.
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        Running race("lakestart");
        ASSERT_TRUE(race.ok);
        MoveController& m = race.m();
        // Case 1 leaves the lake point untouched, and case 3 puts it right where the racer stands,
        // so no way is left to cross.
        if (c != 1) m.PosCano = race.At() + glm::vec3(0.0f, 0.0f, c == 3 ? 0.0f : 40.0f);
        if (c >= 2) m.checkCano = true;
        // Vehicle 4 on section 3 is the state in which a lake start is asked for, and both are set
        // before the call.
        Pref::SetNewVehicle(4);
        Pref::SetTopographicPref(3);
        m.MoveCanoUp();
        // The checks at 0.25 s and 0.35 s lie on either side of the 0.3 s wait.
        race.test.Run(0.25f);
        EXPECT_FALSE(m.MoveCano->tw.IsActive()) << "waits 0.3 s";
        race.test.Run(0.1f);
        const bool crosses = c == 0 || c == 2;
        EXPECT_EQ(m.MoveCano->tw.IsActive(), crosses);
        // The flag alone does not say that a crossing is running: in case 3 it is still set from
        // the last one while no tween is active.
        EXPECT_EQ(m.checkCano, c != 1);
        EXPECT_EQ(m.rb->isKinematic(), crosses);
    }
    // A crossing under way: the next one waits for its end.
    Running race("lakestart-busy");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.m();
    Pref::SetNewVehicle(4);
    Pref::SetTopographicPref(3);
    m.PosCano = race.At() + glm::vec3(0.0f, 0.0f, 40.0f);
    m.MoveCanoUp();
    race.test.Run(0.35f);
    ASSERT_TRUE(m.MoveCano->tw.IsActive());
    m.PosCano = race.At() + glm::vec3(0.0f, 0.0f, 80.0f);  // the next water's lake point, met on the way
    // Asked for while the first tween is active. The racer must neither turn to the new point at
    // once nor lose the request.
    m.MoveCanoUp();
    race.test.Run(0.5f);
    // The new point was 80 ahead. Being more than 30 short of it after 0.5 s means that the racer
    // has not jumped ahead to the second lake.
    EXPECT_LT(race.At().z, m.PosCano.z - 30.0f) << "still on the first crossing";
    EXPECT_TRUE(race.RunUntil([&] { return race.At().z > m.PosCano.z - 1.0f; }, 12.0f))
        << "then across the next water";
}

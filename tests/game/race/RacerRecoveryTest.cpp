// The racer watchdog and the player's own ways out of a stall, each on the smallest race that shows it:
// level 1's opening road, with the racer put where a stall leaves it.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Log.h"
#include "engine/path/PathFollower.h"
#include "engine/path/WaypointPath.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "game/bots/Bots.h"
#include "game/core/GameController.h"
#include "game/core/Pref.h"
#include "game/core/Terrain.h"
#include "game/player/MoveController.h"
#include "game/race/RacerWatchdog.h"
#include "game/vehicles/GetSpeed.h"
#include "game/vehicles/MoveCano.h"
#include "support/RaceFixture.h"
#include "tests/game/vehicles/VehicleRace.h"

using sb::MoveController;
using sb::Pref;
using sb::RacerPhase;
using sb::RacerWatchdog;

namespace {

struct Running : testing_support::RunningRace {
    using RunningRace::RunningRace;
    glm::vec3 At() { return m().transform().position(); }
    float Surface() { return RacerWatchdog::PathHeightAt(*m().MainPath(), At().z); }
    bool Moving() { return m().sm->IsMoving() && m().sm->speed() > 0; }
    // Stops the racer off its path as a manoeuvre whose end never rejoined it would.
    void StrandInTheAir() {
        m().PauseGame();
        m().PauseTween();
        m().checkFly = true;
    }
    bool Become(const std::string& label) {
        m().ProccessMove(label, 0);
        return RunUntil([&] { return Pref::GetVehiclePref() == label; }, 2.0f);
    }
};

}  // namespace

TEST(RacerRecoveryTest, PhaseFollowsTheRacer) {
    Running race("recovery-phase");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.m();
    EXPECT_EQ(m.Phase(), RacerPhase::OnPath);
    m.ProccessMove("Car 1", 0);
    EXPECT_EQ(m.Phase(), RacerPhase::Transforming);
    ASSERT_TRUE(race.RunUntil([&] { return !m.isTransforming; }, 2.0f));
    EXPECT_EQ(m.Phase(), RacerPhase::OnPath);
    race.StrandInTheAir();
    EXPECT_EQ(m.Phase(), RacerPhase::Jumping);
    m.checkBalloon = true;
    EXPECT_EQ(m.Phase(), RacerPhase::KnockedBack);
    sb::Bots* bot = race.game().bots[0].get();
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->Phase(), RacerPhase::OnPath);
}

// A manoeuvre that ended without a rejoin leaves the racer standing off its path: the watchdog rejoins it.
TEST(RacerRecoveryTest, AStandingRacerRejoinsItsPath) {
    Running race("recovery-stall");
    ASSERT_TRUE(race.ok);
    race.StrandInTheAir();
    eng::LogCapture log;
    race.test.Run(RacerWatchdog::kStallTime - 1.0f);
    EXPECT_FALSE(race.Moving()) << "a short stand is the racer's own business";
    ASSERT_TRUE(race.RunUntil([&] { return race.Moving(); }, 2.0f));
    EXPECT_TRUE(log.Contains("recovery: player rejoined its path after standing still"))
        << log.Lines().size();
    EXPECT_FALSE(race.m().checkFly);
}

// A second rejoin within a second of the last restart is refused; it is tried again once that second is
// over, long before the watchdog would step in.
TEST(RacerRecoveryTest, ARefusedRejoinIsRetried) {
    Running race("recovery-retry");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.m();
    m.MoveToNextPoint();
    race.test.Run(0.2f);
    ASSERT_TRUE(m.GetSpeed->IsMove) << "a restart just happened";
    race.StrandInTheAir();  // the hop that lands right after it
    eng::LogCapture log;
    m.MoveToNextPoint();
    race.test.Run(0.1f);
    EXPECT_FALSE(race.Moving()) << "refused";
    EXPECT_TRUE(race.RunUntil([&] { return race.Moving(); }, 1.5f));
    EXPECT_TRUE(log.Contains("recovery: player rejoin retried")) << log.Lines().size();
}

// A lake crossing that starts takes the racer off its path: a rejoin refused just before it (within a second
// of the last restart) is dropped. Retried once the crossing's tweens ended, it restarted the follower
// from where the crossing began, and the racer went back there as soon as its vehicle had a speed.
TEST(RacerRecoveryTest, ACrossingDropsARefusedRejoin) {
    Running race("recovery-crossing");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.m();
    m.MoveToNextPoint();
    race.test.Run(0.2f);
    race.StrandInTheAir();
    eng::LogCapture log;
    m.MoveToNextPoint();  // refused
    m.PosCano = race.At() + glm::vec3(0.0f, 0.0f, 30.0f);
    m.MoveCanoUp();
    ASSERT_TRUE(race.RunUntil([&] { return m.MoveCano->tw.IsPlaying(); }, 1.0f));
    ASSERT_TRUE(race.RunUntil([&] { return !m.MoveCano->tw.IsActive(); }, 3.0f)) << "across";
    race.test.Run(0.5f);
    EXPECT_FALSE(race.Moving());
    EXPECT_NEAR(race.At().z, m.PosCano.z, 0.5f) << "left where the crossing ended";
    EXPECT_FALSE(log.Contains("recovery: player rejoin retried")) << log.Lines().size();
}

// Through the ground (a tween that ended inside it, a descent past the floor): back on the path where the
// racer last ran on it, on that section.
TEST(RacerRecoveryTest, ARacerUnderTheTrackIsPutBackOnItsPath) {
    Running race("recovery-below");
    ASSERT_TRUE(race.ok);
    race.test.Run(1.0f);
    MoveController& m = race.m();
    const float ranAt = race.At().z;
    m.PauseGame();
    m.SetKinematic(true);
    m.transform().setPosition(race.At() + glm::vec3(0.0f, -30.0f, 20.0f));
    eng::LogCapture log;
    ASSERT_TRUE(race.RunUntil([&] { return race.At().y > race.Surface() - 1.0f; }, 2.0f));
    EXPECT_TRUE(log.Contains("recovery: player put back on its path from under the track"));
    EXPECT_LE(race.At().z, ranAt + 1.0f) << "where it last ran on its path";
    EXPECT_GE(race.At().z, ranAt - 11.0f) << "the waypoint before it (10 apart)";
    EXPECT_TRUE(race.RunUntil([&] { return race.Moving(); }, 1.0f));
}

// Sinking again and again at the end of the road (level 1's opens on 120 of road, then stairs): the put-back
// that skips on past the place lands on the stairs, and the racer takes the stairs' topography, whose zone
// at their start it never meets.
TEST(RacerRecoveryTest, APutBackPastASectionStartTakesThatSectionsTopography) {
    Running race("recovery-skip");
    ASSERT_TRUE(race.ok);
    race.test.Run(0.5f);
    MoveController& m = race.m();
    const eng::WaypointPath& path = *m.MainPath();
    int index = 0;
    while (index < path.Count() - 1 && path.Point(index).z < 100.0f) ++index;
    m.PutBack(index, sb::Terrain::Road);
    eng::LogCapture log;
    for (int sink = 0; sink < 3 && !log.Contains("keeps sinking"); ++sink) {
        ASSERT_TRUE(race.RunUntil([&] { return race.At().z > 105.0f; }, 3.0f));
        m.PauseGame();
        m.SetKinematic(true);
        m.transform().setPosition(race.At() + glm::vec3(0.0f, -30.0f, 0.0f));
        ASSERT_TRUE(race.RunUntil([&] { return race.At().y > race.Surface() - 1.0f; }, 2.0f));
    }
    ASSERT_TRUE(log.Contains("recovery: player put back on its path past where it keeps sinking"));
    EXPECT_GT(race.At().z, 120.0f);
    EXPECT_EQ(m.Topography(), sb::Terrain::Stairs);
}

// A take-off from under the track (a chasm floor) cruises at the track's surface, not through the ground.
TEST(RacerRecoveryTest, ATakeOffFromUnderTheTrackCruisesAboveIt) {
    Running race("recovery-takeoff");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.m();
    const glm::vec3 at = race.At();
    const float surface = race.Surface();
    m.PauseGame();
    m.transform().setPosition(at + glm::vec3(0.0f, -20.0f, 0.0f));
    m.ProccessMove("Helicopter 2", 0);
    // The take-off starts on the frame the clip ends: before the watchdog's put-back would.
    ASSERT_TRUE(race.RunUntil([] { return Pref::GetNewVehicle() == 2; }, 1.0f));
    race.test.Run(2.5f);
    EXPECT_GE(race.At().y, surface - 0.01f);
    EXPECT_GT(race.At().z, at.z + 9.0f) << "on its way to the finish";
}

// Past the buttons with a vehicle that cannot move (a canoe on the road): the runner takes over.
TEST(RacerRecoveryTest, AVehicleThatCannotMoveInTheFinishStretchTurnsIntoTheRunner) {
    Running race("recovery-finish");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.m();
    ASSERT_TRUE(race.Become("Cano 4"));
    race.test.Run(0.5f);
    ASSERT_EQ(m.sm->speed(), 0.0f) << "a canoe stands on the road";
    m.passedWin2 = true;
    eng::LogCapture log;
    ASSERT_TRUE(race.RunUntil([] { return Pref::GetVehiclePref() == "Human 0"; }, 2.0f));
    EXPECT_TRUE(log.Contains("recovery: player given a vehicle that moves in the finish stretch"));
    EXPECT_TRUE(race.RunUntil([&] { return race.Moving(); }, 2.0f));
}

// A bot standing where its vehicle cannot move, with no choice of its own coming: a new draw.
TEST(RacerRecoveryTest, AStandingBotDrawsAnotherVehicle) {
    Running race("recovery-bot");
    ASSERT_TRUE(race.ok);
    sb::Bots& bot = *race.game().bots[0];
    bot.StopAllRoutines();   // its own draw of the first section
    bot.ProccessMove(4, 0);  // a canoe on the road
    ASSERT_TRUE(race.RunUntil([&] { return bot.idVehicle == 4 && !bot.checkConvert; }, 3.0f));
    bot.StopAllRoutines();  // no progress check to come
    bot.SetTopographics(0);
    eng::LogCapture log;
    EXPECT_TRUE(race.RunUntil([&] { return bot.idVehicle != 4; }, RacerWatchdog::kBlockedStallTime + 8.0f));
    EXPECT_TRUE(log.Contains("recovery: bot 1"));
}

// A hop that came down where its vehicle cannot move, with no rejoin: the racer has landed, and stands
// blocked for the next press instead of staying in the air (where no press is offered) for good.
TEST(RacerRecoveryTest, AJumpEndedWhereTheVehicleCannotMoveStandsBlocked) {
    Running race("recovery-landed");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.m();
    ASSERT_TRUE(race.Become("Cano 4"));  // a canoe stands on the road
    race.StrandInTheAir();
    EXPECT_EQ(m.Phase(), RacerPhase::Jumping);
    EXPECT_TRUE(race.RunUntil([&] { return m.Phase() == RacerPhase::Blocked; }, 1.5f));
}

// A vehicle that cannot climb, asked for halfway up a steep cliff (test track 3), stands where it was
// asked for instead of sliding back down; the runner then climbs on from there.
TEST(RacerRecoveryTest, AVehicleThatCannotClimbStandsWhereItStopped) {
    testing_support::TestLevels levels;
    testing_support::VehicleRace race(
        "recovery-slope", [] { Pref::SetLevel(3); }, levels.root);
    ASSERT_TRUE(race.ok);
    MoveController& m = race.m();
    ASSERT_TRUE(race.RunUntil([&] { return race.Pos().z > 66.0f; }, 8.0f)) << "the runner climbs";
    ASSERT_TRUE(race.Become(sb::VehicleId::Drilling));
    const glm::vec3 stopped = race.Pos();
    race.test.Run(2.0f);
    EXPECT_EQ(m.Phase(), RacerPhase::Blocked);
    EXPECT_GT(race.Pos().z, stopped.z - 0.5f);
    EXPECT_GT(race.Pos().y, stopped.y - 1.0f);
    ASSERT_TRUE(race.Become(sb::VehicleId::Human));
    EXPECT_TRUE(race.RunUntil([&] { return race.Pos().z > 76.0f; }, 4.0f)) << "on from where it stood";
}

// A hop on steep stairs aims at a point inside the steps ahead (its offset is fixed, the steps rise more):
// the jump ends on the path's surface there, not inside the ground, where the racer dropped out under it.
TEST(RacerRecoveryTest, AJumpAimedIntoTheGroundEndsOnIt) {
    Running race("recovery-hop");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.m();
    const glm::vec3 from = race.At();
    m.SetJump(from + glm::vec3(0.0f, -10.0f, 5.0f), 2.0f, 0, 0.6f, eng::Ease::Linear);
    race.test.Run(0.65f);
    EXPECT_GT(race.At().z, from.z + 4.5f) << "the jump is over";
    EXPECT_GT(race.At().y, race.Surface() - 1.0f) << "on the ground, not 10 inside it";
}

/*
 * Checks how speed changes reach the path follower, either at once or eased by a tween, and which
 * running tweens each kind of call cancels. Player calls replace one another, while bot calls
 * leave other tweens alone, so the order of calls decides the final speed. SpeedScene holds one
 * racer with nothing else acting on it; the last test needs a full race for the speed lookup.
 */
#include <gtest/gtest.h>

#include "engine/path/PathFollower.h"
#include "engine/scene/Scene.h"
#include "game/player/MoveController.h"
#include "game/vehicles/SetSpeed.h"
#include "support/RaceFixture.h"
#include "support/TestEngine.h"

using sb::SetSpeed;

namespace {

struct SpeedScene {
    SpeedScene() {
        test.LoadScene("speed", [this](eng::Scene& s) {
            auto& racer = s.CreateObject("Racer");
            follower = &racer.AddComponent<eng::PathFollower>();
            // Starting from 0 lets the expected values be worked out from the target alone.
            follower->ChangeSpeed(0);
            speed = &racer.AddComponent<SetSpeed>();
            speed->sm = follower;
        });
    }
    float Now() const { return follower->speed(); }

    testing_support::TestEngine test{"speed"};
    eng::PathFollower* follower = nullptr;
    SetSpeed* speed = nullptr;
};

}  // namespace

TEST(SpeedChangeTest, EasedChangeIsInCubic) {
    SpeedScene s;
    s.speed->SetSpeedPlayer(20);
    // Half of the 0.75 s default: in-cubic gives 20 * 0.5^3 = 2.5, where a linear ease would
    // already be at 10.
    s.test.Run(0.375f);
    EXPECT_LT(s.Now(), 3.0f) << "slow at first";
    EXPECT_GT(s.Now(), 2.0f);
    s.test.Run(0.4f);
    EXPECT_FLOAT_EQ(s.Now(), 20.0f);
}

TEST(SpeedChangeTest, ImmediatePlayerChangeStopsARunningTween) {
    SpeedScene s;
    s.speed->SetSpeedPlayer(20);
    s.speed->SetSpeedPlayer(30, 2.0f);
    s.test.Run(0.3f);
    // Two tweens of different length are running at this point, and both must stop.
    s.speed->SetSpeedNow(0);
    EXPECT_FLOAT_EQ(s.Now(), 0.0f);
    // Runs past the end of the 2 s tween, so a survivor would have shown.
    s.test.Run(2.0f);
    EXPECT_FLOAT_EQ(s.Now(), 0.0f) << "both player tweens were cancelled";
}

TEST(SpeedChangeTest, BotImmediateChangeLeavesThePlayerTweenRunning) {
    SpeedScene s;
    s.speed->SetSpeedPlayer(20);
    s.test.Run(0.5f);
    s.speed->SetSpeedBotNow(0);
    EXPECT_FLOAT_EQ(s.Now(), 0.0f);
    s.test.Frame();
    // By now the tween is about two thirds through: 20 * (2/3)^3 is about 5.9.
    EXPECT_GT(s.Now(), 5.0f) << "the player tween sets the speed again";
    s.test.Run(0.5f);
    EXPECT_FLOAT_EQ(s.Now(), 20.0f);
}

TEST(SpeedChangeTest, RepeatedDefaultPlayerChangeRestartsFromTheSpeedReached) {
    SpeedScene s;
    s.speed->SetSpeedPlayer(20);
    s.test.Run(0.5f);
    const float reached = s.Now();
    ASSERT_GT(reached, 0.0f);
    s.speed->SetSpeedPlayer(10);
    s.test.Frame();
    EXPECT_NEAR(s.Now(), reached, 0.1f)
        << "the second ease starts where the first stood; InCubic starts flat";
    s.test.Run(0.8f);
    EXPECT_FLOAT_EQ(s.Now(), 10.0f) << "the first tween no longer drives the speed";
}

TEST(SpeedChangeTest, BotEasesAreNeverCancelledByEachOther) {
    SpeedScene s;
    s.follower->ChangeSpeed(4);
    s.speed->SetSpeedBot(10);
    s.test.Run(0.3f);
    // Overlaps the first ease. Both aim at 10, so the end is the same whichever writes last.
    s.speed->SetSpeedBot(10);
    s.test.Run(1.2f);
    EXPECT_FLOAT_EQ(s.Now(), 10.0f);
    s.speed->SetSpeedBot(10, 0.5f);
    s.test.Run(0.25f);
    EXPECT_FLOAT_EQ(s.Now(), 10.0f) << "an ease to the present speed keeps it";
}

TEST(SpeedChangeTest, DelayedRestoreEasesToTheLookedUpSpeed) {
    testing_support::RaceFixture race("restore");
    ASSERT_TRUE(race.EnterRace());
    sb::MoveController& m = race.player();
    race.game().PlayGame();
    m.SetSpeed->SetSpeedNow(5);
    m.StartRoutine(m.SetSpeed->RunSpeed(0.85f));
    // Just short of the 0.85 s delay. The next run reaches 1.65 s, past delay plus ease (0.85 +
    // 0.75 = 1.6).
    race.test.Run(0.8f);
    EXPECT_FLOAT_EQ(m.sm->speed(), 5.0f);
    race.test.Run(0.85f);
    EXPECT_FLOAT_EQ(m.sm->speed(), 20.0f) << "on foot on the road";
}

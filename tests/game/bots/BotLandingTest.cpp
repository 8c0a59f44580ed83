// Where a bot comes down from a glide or a jump, and where a put-back sends it on from: always on the
// ground of the section under it, never on under the track.
#include <gtest/gtest.h>

#include "engine/app/Log.h"
#include "engine/path/WaypointPath.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/Tweens.h"
#include "game/core/Const.h"
#include "game/core/TrackLayers.h"
#include "game/vehicles/MoveParaliding.h"
#include "tests/game/bots/BotWorld.h"

namespace {

float Y(const BotWorld& w) { return w.bot->transform().position().y; }

// A paraglider gliding from height `from` at z 100, as after a hop or a change in the air.
void StartGlide(BotWorld& w, float from) {
    w.StartRace();
    ASSERT_TRUE(w.Become(3));
    w.StandAt(100.0f);
    w.bot->transform().setPosition({BotWorld::kLaneX, from, 100.0f});
    w.bot->checkFly = true;
    w.bot->body->setIsKinematic(true);
    w.bot->MoveParaliding->MoveObject();
}

// A line box of the track, its top at `top`, from z0 to z1.
void Ground(BotWorld& w, const std::string& name, float z0, float z1, float top) {
    eng::GameObject& g = w.scene().CreateObject(name);
    g.setTag(sb::Const::line);
    g.setLayer(sb::TrackLayers::Ground);
    g.transform().setPosition({0.0f, top - 1.0f, (z0 + z1) * 0.5f});
    g.AddComponent<eng::BoxCollider>(glm::vec3(60.0f, 2.0f, z1 - z0), glm::vec3(0.0f), false);
}

// A glide that starts on the ground (a hop's) meets no new contact, and one from the air lands by its
// contact: either way it comes down on the ground and runs its path on, instead of gliding on under it.
TEST(BotLandingTest, AGlideThatMeetsTheGroundLandsOnItAndRunsOn) {
    for (float from : {0.0f, 3.0f}) {
        SCOPED_TRACE(from);
        BotWorld w;
        StartGlide(w, from);
        w.Run(3.0f);
        EXPECT_FALSE(w.bot->MoveParaliding->tw.IsPlaying());
        EXPECT_FALSE(w.bot->checkFly);
        EXPECT_EQ(w.bot->idPath, 2) << "the ground's section";
        EXPECT_NEAR(Y(w), 0.0f, 0.3f);
        const float z = w.Z();
        w.Run(1.0f);
        EXPECT_GT(w.Z(), z + 5.0f) << "on its path at the paraglider's 8 on dirt";
    }
}

// After the helicopter the bot glides down on a tween of its own; a paraglider drawn then glides too. A
// landing zone that ends the paraglider's glide ends that one as well, or it carries the bot under the
// ground.
TEST(BotLandingTest, ALandingEndsTheGlideDownAfterTheHelicopter) {
    BotWorld w;
    StartGlide(w, 20.0f);
    w.bot->TweenMove = eng::Tweens::Move(
        w.bot->transform(), w.bot->transform().position() + sb::Bots::kGlideDown, sb::Bots::kGlideDownTime);
    w.Zone("P02 dirt s2 lane1 landing", sb::Const::line, 110.0f, 30.0f);
    ASSERT_TRUE(w.RunUntil([&] { return !w.bot->MoveParaliding->tw.IsPlaying(); }, 2.0f));
    EXPECT_FALSE(w.bot->TweenMove.IsPlaying());
    w.Run(3.0f);
    EXPECT_GT(Y(w), -0.5f) << "not under the ground";
}

// A jump across the end of one section comes down touching both grounds: the contact with the section
// behind must not take the bot back to it (a runner landing at a chasm's rim on the stones before it would
// run on across the chasm on its path).
TEST(BotLandingTest, AJumpLandsOnTheSectionUnderItNotTheOneItTouched) {
    BotWorld w;
    Ground(w, "P08 stones s1 ground", 0.0f, 100.0f, 0.5f);
    Ground(w, "P05 chasm s2 rim", 100.0f, 106.0f, 0.5f);
    w.StartRace();
    w.Run(0.2f);
    w.StandAt(101.0f);
    w.bot->transform().setPosition({BotWorld::kLaneX, 0.5f, 101.0f});
    w.bot->checkFly = true;
    w.bot->OnCollisionEnter(*w.scene().Find("P08 stones s1 ground"));
    EXPECT_EQ(w.bot->idPath, 5);
    EXPECT_FALSE(w.bot->checkFly);
}

// Put back behind zones it has met, the bot meets them again; and it goes on with the section of the
// ground under the waypoint, not the one it had when it left the path.
TEST(BotLandingTest, APutBackGoesOnWithTheGroundsSectionAndMeetsItsZonesAgain) {
    BotWorld w;
    w.StartRace();
    eng::GameObject& zone = w.Zone("L08 stones s1 lane1", sb::Const::WayPoint, 60.0f);
    ASSERT_TRUE(w.RunUntil([&] { return w.bot->idPath == 8; }, 5.0f));
    EXPECT_EQ(zone.tag(), sb::Const::Untagged);
    w.bot->PutBack(3, 11);
    EXPECT_EQ(w.bot->idPath, 2) << "the ground at z 30";
    EXPECT_EQ(zone.tag(), sb::Const::WayPoint);
    EXPECT_TRUE(w.RunUntil([&] { return w.bot->idPath == 8; }, 5.0f)) << "the stones again";
}

// Its path climbs out of deep water onto a high bank in one step between two waypoints: a bot floating (or
// standing blocked) at the foot of the bank is on the water, not under the track, though the path over it
// runs halfway up the bank. Put back from there, it would come back to the same place again and again.
TEST(BotLandingTest, ABotAtTheFootOfABankIsNotUnderTheTrack) {
    BotWorld w;
    for (eng::Transform* node : w.bot->pathManager[0]->transform().children())
        if (node->localPosition().z >= 210.0f)
            node->setLocalPosition(node->localPosition() + glm::vec3(0, 30, 0));
    w.StartRace();
    w.StandAt(205.0f);
    eng::LogCapture log;
    w.Run(2.0f);
    EXPECT_FALSE(log.Contains("recovery: bot 1 put back"));
    EXPECT_NEAR(w.Z(), 205.0f, 0.5f);
    // Well under the water there, it is under the track.
    w.bot->transform().setPosition({BotWorld::kLaneX, -8.0f, 205.0f});
    w.bot->body->setIsKinematic(true);
    w.Run(1.0f);
    EXPECT_TRUE(log.Contains("recovery: bot 1 put back on its path from under the track"));
}

// Stopped on its path where the path runs through the air (the climb out of deep water onto a high bank,
// whose section zone stops a vehicle that cannot go on halfway up), the bot stays where its follower left
// it: dropped off the path there, it would fall into the gap under the bank.
TEST(BotLandingTest, ABotStoppedWhereItsPathRunsThroughTheAirStaysOnIt) {
    BotWorld w;
    for (eng::Transform* node : w.bot->pathManager[0]->transform().children())
        if (node->localPosition().z >= 200.0f)
            node->setLocalPosition(node->localPosition() + glm::vec3(0, 10, 0));
    w.StartRace();
    ASSERT_TRUE(w.Become(5));  // the runner on the road is locked on every axis
    ASSERT_TRUE(w.RunUntil([&] { return w.Z() > 250.0f; }, 15.0f));
    ASSERT_NEAR(w.bot->transform().position().y, 10.0f, 0.1f) << "on its path, 10 over the ground";
    w.bot->checkCar = true;
    auto drops = [&] { return w.bot->transform().position().y < 9.5f; };
    w.bot->setSpeed->SetSpeedBotNow(0);
    EXPECT_FALSE(w.RunUntil(drops, 2.0f)) << "standing at speed 0";
    w.bot->PauseBot();
    EXPECT_FALSE(w.RunUntil(drops, 2.0f)) << "standing with its follower paused";
}

// Stopped on its way up that climb (the next section's vehicle rule) and fallen off it to the foot, a bot is
// under the track there: put back at once, before it sinks through the water at the bank.
TEST(BotLandingTest, ABotFallenOffAClimbIsUnderTheTrack) {
    BotWorld w;
    for (eng::Transform* node : w.bot->pathManager[0]->transform().children())
        if (node->localPosition().z >= 210.0f)
            node->setLocalPosition(node->localPosition() + glm::vec3(0, 30, 0));
    w.StartRace();
    w.bot->PauseBot();
    w.bot->body->setIsKinematic(true);
    w.bot->transform().setPosition({BotWorld::kLaneX, 15.0f, 205.0f});  // on its path, halfway up
    w.Run(0.1f);
    eng::LogCapture log;
    w.bot->transform().setPosition({BotWorld::kLaneX, 0.0f, 205.0f});
    w.Run(1.0f);
    EXPECT_TRUE(log.Contains("recovery: bot 1 put back on its path from under the track"));
}

}  // namespace

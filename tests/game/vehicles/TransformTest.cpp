/*
 * Starts a race and turns the racer into other vehicles, checking what changes at the request,
 * what changes when the transformation clip ends, and what happens to a flight or lake crossing
 * already under way. A request goes through ProccessMove, which notes the target, while the label
 * saved in Pref changes only when the change is applied, so the tests use that label as their
 * signal. The topography is also read from Pref, so it has to be saved before the request. Each
 * test builds its own race and goes on only if that race has started.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/player/EventAniPlayer.h"
#include "game/player/MoveController.h"
#include "game/player/Vehicle.h"
#include "game/vehicles/GetSpeed.h"
#include "game/vehicles/MoveCano.h"
#include "game/vehicles/MoveParaliding.h"
#include "support/RaceFixture.h"

using sb::MoveController;
using sb::Pref;
using testing_support::RaceFixture;

namespace {

struct Running : testing_support::RunningRace {
    using RunningRace::RunningRace;
    // The number in a label is also the index in the vehicles list: "Cano 4" is vehicles[4] and
    // "Human 0" is vehicles[0].
    bool Shown(int id) { return m().vehicles[static_cast<size_t>(id)]->gameObject().activeSelf(); }
    int Status(int id) {
        return m().vehicles[static_cast<size_t>(id)]->animator->GetInteger(sb::Const::status);
    }
    // Asks for the vehicle and runs until the end of the transformation clip has applied it.
    bool Become(const std::string& label, float seconds = 1.0f) {
        // The saved topography goes along with the request, so a test that needs a certain section
        // calls SetTopographicPref before Become.
        m().ProccessMove(label, Pref::GetTopographicPref());
        // The saved label marks the end because NewVehicle is already set at the request. Asking
        // for the label that is already saved would meet this condition without any clip having
        // run.
        return RunUntil([&] { return Pref::GetVehiclePref() == label; }, seconds);
    }
    // A lake point `ahead` in front of the racer, as a "Lake" zone object would give it.
    void LakePointAhead(float ahead) {
        eng::GameObject& lake = active()->CreateObject("Lake test");
        lake.transform().setPosition(m().transform().position() + glm::vec3(0.0f, 0.0f, ahead));
        // The zone is handed over by a direct call, so the racer does not have to drive into it.
        m().SetLake(lake);
    }
};

// Collider size shared by the car and the canoe. The human's differs at least in z, 1.5 against
// about 7.26, so z alone tells the two apart.
const glm::vec3 kLarge{2.469063f, 4.0791173f, 7.260551f};

}  // namespace

TEST(TransformTest, CanoeRequestWaitsForTheClipThenSwapsModelsStopsAndResizes) {
    Running race("canoe");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.m();
    // Taken before the request and required to be above 0, so that the later speed of 0 shows a
    // real stop.
    const float speed = m.sm->speed();
    ASSERT_GT(speed, 0.0f);

    m.ProccessMove("Cano 4", 0);
    EXPECT_EQ(m.NewVehicle, 4);
    EXPECT_EQ(race.Status(0), 1) << "the human model plays the transformation";
    EXPECT_EQ(m.SetInforvel.oldPlayer, 0);
    EXPECT_EQ(m.SetInforvel.idPlayer, 4);
    EXPECT_EQ(m.SetInforvel.player, "Cano 4");
    EXPECT_FALSE(m.rb->isKinematic());
    // 0.3 s falls short of the clip's end. The wait further down allows 0.5 s more, so the change
    // must come between 0.3 and 0.8 s after the request.
    race.test.Run(0.3f);
    EXPECT_EQ(Pref::GetVehiclePref(), "Human 0") << "nothing is applied before the clip ends";
    EXPECT_TRUE(race.Shown(0));
    EXPECT_FALSE(race.Shown(4));
    EXPECT_FLOAT_EQ(m.sm->speed(), speed);
    EXPECT_FLOAT_EQ(m.Collider->size().z, 1.5f);

    ASSERT_TRUE(race.RunUntil([] { return Pref::GetVehiclePref() == "Cano 4"; }, 0.5f));
    EXPECT_EQ(Pref::GetNewVehicle(), 4);
    EXPECT_EQ(Pref::GetOldVehicle(), 0);
    EXPECT_FALSE(race.Shown(0));
    EXPECT_TRUE(race.Shown(4));
    EXPECT_FLOAT_EQ(m.sm->speed(), 0.0f) << "the canoe stands until a lake carries it";
    EXPECT_EQ(m.Collider->size(), kLarge);
}

TEST(TransformTest, TheHumanHasTheShortColliderAndNoEngineSound) {
    Running race("human");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.m();
    // Goes through the car first, so that the large collider and the running engine sound are
    // there to be undone by the return to the human.
    ASSERT_TRUE(race.Become("Car 1"));
    EXPECT_EQ(m.Collider->size(), kLarge);
    EXPECT_TRUE(m.au->isPlaying());
    ASSERT_TRUE(race.Become("Human 0"));
    EXPECT_FLOAT_EQ(m.Collider->size().z, 1.5f);
    EXPECT_FALSE(m.au->isPlaying());
    EXPECT_TRUE(race.Shown(0));
    EXPECT_FALSE(race.Shown(1));
}

TEST(TransformTest, OnlyTheLaterOfTwoRequestsBeforeTheClipEndsIsApplied) {
    Running race("twice");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.m();
    m.ProccessMove("Car 1", 0);
    // Short enough for the second request to arrive while the first one is still waiting for its
    // clip.
    race.test.Run(0.2f);
    m.ProccessMove("Cano 4", 0);
    EXPECT_EQ(m.SetInforvel.oldPlayer, 0) << "the old vehicle still comes from the saved label";
    // Waits for any label other than "Human 0", not for "Cano 4" itself. If "Car 1" were applied
    // first, the wait would end there and the next check would fail.
    ASSERT_TRUE(race.RunUntil([] { return Pref::GetVehiclePref() != "Human 0"; }, 1.0f));
    EXPECT_EQ(Pref::GetVehiclePref(), "Cano 4");
    EXPECT_EQ(Pref::GetOldVehicle(), 0);
    EXPECT_TRUE(race.Shown(4));
    EXPECT_FALSE(race.Shown(1));
    // Time for a second clip end to show itself, should the first request have left one pending.
    race.test.Run(1.0f);
    EXPECT_EQ(Pref::GetVehiclePref(), "Cano 4") << "one clip end, one change";
}

TEST(TransformTest, LeavingTheHelicopterDescendsExceptIntoTheParaglider) {
    for (const std::string label : {"Car 1", "Paragliding 3"}) {
        SCOPED_TRACE(label);
        Running race("leave");
        ASSERT_TRUE(race.ok);
        MoveController& m = race.m();
        ASSERT_TRUE(race.Become("Helicopter 2"));
        // Gives the helicopter time to climb above 3, so that a descent can be told from standing
        // on the ground.
        race.test.Run(1.0f);
        const float y = m.transform().position().y;
        ASSERT_GT(y, 3.0f) << "in the air";
        ASSERT_TRUE(race.Become(label));
        const bool glider = label == "Paragliding 3";
        EXPECT_EQ(m.TweenMove.IsActive(), !glider) << "the 4 s descent";
        EXPECT_EQ(m.MoveParaliding->tw.IsPlaying(), glider) << "the glide goes on instead";
        // The body is kinematic while the glide tween moves the racer; for the car it is already
        // dynamic again, although the descent tween is active.
        EXPECT_EQ(m.rb->isKinematic(), glider);
        if (!glider) {
            EXPECT_TRUE(m.isPause);
            EXPECT_FALSE(m.sm->IsMoving());
            EXPECT_FALSE(m.tweenMoveHeliopter1.IsPlaying() || m.tweenMoveHeliopter2.IsPlaying());
        }
        // Both labels must lose height here, the car through the descent tween and the paraglider
        // through its glide.
        race.test.Run(0.2f);
        EXPECT_LT(m.transform().position().y, y) << "on the way down";
    }
}

TEST(TransformTest, KayakStartsTheLakeCrossingOnlyOnLakeTopographies) {
    // 12 and 3 count as lakes, 7 is the counterexample. The lake point is set in all three runs,
    // so only the topography can make the difference.
    for (int topography : {12, 3, 7}) {
        SCOPED_TRACE("topography " + std::to_string(topography));
        Running race("kayak");
        ASSERT_TRUE(race.ok);
        MoveController& m = race.m();
        race.LakePointAhead(60.0f);
        Pref::SetTopographicPref(topography);
        ASSERT_TRUE(race.Become("Kayak 8"));
        EXPECT_FLOAT_EQ(m.sm->speed(), 0.0f);
        // The crossing does not have to be running at the moment the kayak is applied, when its
        // speed is 0; this gives it time to start.
        race.test.Run(0.35f);
        const bool lake = topography != 7;
        EXPECT_EQ(m.checkCano, lake);
        EXPECT_EQ(m.MoveCano->tw.IsActive(), lake);
        EXPECT_EQ(m.rb->isKinematic(), lake);
    }
}

TEST(TransformTest, LeavingAWaterVehicleStopsTheCrossingByTheRules) {
    struct Case {
        std::string label;
        bool rock;
        bool stops;
    };
    // The helicopter leaves the crossing on. The car ends it unless the racer is on a rock
    // section, while the drilling vehicle ends it even there.
    const std::vector<Case> cases = {{"Helicopter 2", false, false},
                                     {"Car 1", false, true},
                                     {"Car 1", true, false},
                                     {"Drilling 9", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label + (c.rock ? " on a rock section" : ""));
        Running race("cross");
        ASSERT_TRUE(race.ok);
        MoveController& m = race.m();
        race.LakePointAhead(80.0f);
        Pref::SetTopographicPref(12);
        ASSERT_TRUE(race.Become("Cano 4"));
        race.test.Run(0.35f);
        ASSERT_TRUE(m.checkCano);
        ASSERT_TRUE(m.MoveCano->tw.IsPlaying());

        // Set only once the crossing is running, so that it affects leaving the canoe and not the
        // start of the crossing.
        m.isRock = c.rock;
        Pref::SetTopographicPref(0);  // so that the rejoin has a speed
        ASSERT_TRUE(race.Become(c.label));
        EXPECT_EQ(m.checkCano, !c.stops);
        // The helicopter's take-off pauses every tween of the racer, the glide included.
        if (c.label != "Helicopter 2") {
            EXPECT_EQ(m.MoveCano->tw.IsPlaying(), !c.stops);
        }
        // A rejoin is scheduled exactly when the crossing was stopped; a crossing that goes on
        // needs none.
        EXPECT_EQ(m.IsInvoking(sb::Const::MoveToNextPoint), c.stops) << "the rejoin 0.2 s later";
        if (c.stops) {
            // Longer than the 0.2 s delay, so the rejoin has run by the next check.
            race.test.Run(0.3f);
            EXPECT_TRUE(m.GetSpeed->IsMove) << "back on the path";
        }
    }
}

TEST(TransformTest, TheRelayFindsItsRacerOnEveryShowingAndRejectsAnUnknownBot) {
    Running race("relay");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.m();
    auto* carRelay = m.vehicles[1]->GetComponent<sb::EventAniPlayer>();
    ASSERT_NE(carRelay, nullptr);
    // The relay gets its racer when its model is shown, so the car's relay holds none while the
    // human model is the visible one.
    EXPECT_EQ(carRelay->Player.get(), nullptr) << "never shown yet";
    ASSERT_TRUE(race.Become("Car 1"));
    EXPECT_EQ(carRelay->Player.get(), &m);

    eng::LogCapture log;
    eng::GameObject& model = race.active()->CreateObject("Stray model");
    auto& relay = model.AddComponent<sb::EventAniPlayer>();
    relay.idBot = 99;
    // The relay looks for its racer on being shown. Switching the model off and on after idBot is
    // set makes it search with 99, and the log capture is already in place by then.
    model.SetActive(false);
    model.SetActive(true);
    EXPECT_TRUE(log.Contains("idBot 99"));
    // With no racer found, the clip-end event must neither crash nor change the saved vehicle.
    relay.EventEndAni();
    EXPECT_EQ(Pref::GetVehiclePref(), "Car 1") << "nothing applied";
}

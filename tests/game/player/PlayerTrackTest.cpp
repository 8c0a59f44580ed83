#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/path/PathFollower.h"
#include "engine/path/WaypointPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/player/MoveController.h"
#include "game/player/Vehicle.h"
#include "game/race/RacerWatchdog.h"
#include "game/ui/CanvaManagers.h"
#include "game/vehicles/GetSpeed.h"
#include "game/vehicles/Human.h"
#include "game/vehicles/MoveCano.h"
#include "game/vehicles/MoveParaliding.h"
#include "support/RaceFixture.h"

using sb::MoveController;
using sb::Pref;
using testing_support::RaceFixture;

namespace {

struct Running : testing_support::RunningRace {
    using RunningRace::RunningRace;
    // Puts the racer back on its path `before` units in front of the finish line.
    void PlaceBeforeFinish(float before) {
        eng::WaypointPath& path = *m().pathManagers[0];
        const float target = m().TargetFinish->position().z - before;
        int index = 0;
        while (index + 1 < path.Count() && path.Point(index + 1).z <= target) ++index;
        m().sm->moveToPath = false;
        m().sm->startPoint = index;
        m().sm->StartMove();
    }
    eng::GameObject& Object(const std::string& name, const std::string& tag, glm::vec3 at = glm::vec3(0.0f)) {
        eng::GameObject& o = active()->CreateObject(name);
        o.setTag(tag);
        o.transform().setPosition(at);
        return o;
    }
    std::vector<std::string> Heard(const std::string& source) {
        std::vector<std::string> out;
        for (const auto& e : test.engine->audio().events())
            if (e.source == source && e.audible()) out.push_back(e.clip);
        return out;
    }
};

}  // namespace

TEST(PlayerTrackTest, CrossingTheFinishAsThirdLosesTwoSecondsLater) {
    Running race("third");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.m();
    Pref::SetCountWin(2);  // two bots are in already
    race.PlaceBeforeFinish(40.0f);
    race.test.engine->audio().ClearEvents();
    ASSERT_TRUE(race.RunUntil([&] { return m.CheckWin; }, 4.0f));
    EXPECT_EQ(Pref::GetCountWin(), 3);
    EXPECT_EQ(Pref::GetWin(0), 3);
    EXPECT_EQ(race.Heard("GameController"), std::vector<std::string>{"audioLose"});
    EXPECT_TRUE(m.au->mute()) << "the engine sound is muted at the line";
    EXPECT_FALSE(sb::CanvaManagers::ins->gameInUi->activeSelf()) << "hidden at the zone before the line";
    EXPECT_FALSE(m.IsWin);
    EXPECT_FALSE(sb::CanvaManagers::ins->GameOverUi->activeSelf());
    race.test.Run(1.9f);
    EXPECT_FALSE(m.IsWin);
    race.test.Run(0.15f);
    EXPECT_TRUE(m.IsWin);
    EXPECT_TRUE(sb::CanvaManagers::ins->GameOverUi->activeSelf());
    EXPECT_FALSE(race.game().isWin);
}

TEST(PlayerTrackTest, TheFinishTurnsTheHelicopterIntoTheHumanOnce) {
    Running race("finishheli");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.m();
    m.ProccessMove("Helicopter 2", 0);
    ASSERT_TRUE(race.RunUntil([] { return Pref::GetNewVehicle() == 2; }, 1.0f));
    eng::GameObject& win = race.Object("Win", sb::Const::Win);
    m.SetWin(win);
    EXPECT_EQ(m.NewVehicle, 0) << "the change back starts at once";
    EXPECT_EQ(m.vehicles[2]->animator->GetInteger(sb::Const::status), 1);
    EXPECT_EQ(Pref::GetCountWin(), 1);
    m.SetWin(win);
    EXPECT_EQ(Pref::GetCountWin(), 1) << "a second entry changes nothing";
    ASSERT_TRUE(race.RunUntil([] { return Pref::GetVehiclePref() == "Human 0"; }, 1.0f));
    ASSERT_TRUE(race.RunUntil([&] { return m.IsWin; }, 2.0f));
    EXPECT_TRUE(race.game().isWin) << "first place";
    EXPECT_EQ(Pref::GetWin(0), 1);
}

TEST(PlayerTrackTest, LandingLineAfterTheHelicopter) {
    struct Case {
        std::string name;     // the line's name
        int vehicle;          // saved new vehicle
        int old;              // saved old vehicle
        int topography;       // saved topography
        bool lakePoint;       // inside a "Lake" zone
        int topographyAfter;  // saved topography afterwards
        bool stillAwaited;    // checkColliderLine stays set
        bool rejoins;         // back on the path
        bool carried;         // the lake crossing starts
    };
    const std::vector<Case> cases = {
        {"P02 dirt ground", 1, 2, 0, false, 2, false, true, false},
        {"P05 chasm floor", 0, 2, 6, false, 6, false, false, false},  // the flight goes on over 6
        {"P02 dirt ground", 0, 1, 0, false, 0, false, false, false},  // not after the helicopter
        {"P12 sea water", 8, 2, 0, true, 12, false, false, true},
        {"P07 ramp ground", 8, 2, 0, true, 7, true, false, false},  // no lake there: keeps waiting
        {"P12 sea water", 4, 2, 0, false, 12, true, false, false},  // no lake point: keeps waiting
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + ", vehicle " + std::to_string(c.vehicle) + ", old " + std::to_string(c.old) +
                     ", topography " + std::to_string(c.topography));
        Running race("landing");
        ASSERT_TRUE(race.ok);
        MoveController& m = race.m();
        m.PauseGame();
        Pref::SetNewVehicle(c.vehicle);
        Pref::SetOldVehicle(c.old);
        Pref::SetTopographicPref(c.topography);
        if (c.lakePoint)
            m.SetLake(race.Object("Lake", sb::Const::Lake, m.transform().position() + glm::vec3(0, 0, 50)));
        m.checkColliderLine = true;
        m.checkFly = true;
        m.MoveParaliding->isFly = true;
        m.TweenMove =
            eng::Tweens::Move(m.transform(), m.transform().position() + glm::vec3(0, -90, 90), 4.0f);

        m.OnCollisionEnter(race.Object(c.name, sb::Const::line));
        EXPECT_FALSE(m.MoveParaliding->isFly) << "any landing line ends a glide";
        EXPECT_FALSE(m.TweenMove.IsPlaying()) << "the descent stops";
        EXPECT_EQ(Pref::GetTopographicPref(), c.topographyAfter);
        EXPECT_EQ(m.checkColliderLine, c.stillAwaited);
        EXPECT_EQ(m.GetSpeed->IsMove, c.rejoins);
        EXPECT_EQ(m.checkCano, c.carried);
        if (c.carried) {
            EXPECT_TRUE(m.rb->isKinematic());
            EXPECT_TRUE(m.MoveCano->tw.IsActive());
            EXPECT_FALSE(m.checkFly);
        }
    }
}

TEST(PlayerTrackTest, OtherSolidsAndUnawaitedLinesLeaveTheFlightAlone) {
    Running race("solids");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.m();
    Pref::SetOldVehicle(2);
    m.checkColliderLine = true;
    m.MoveParaliding->isFly = true;
    m.OnCollisionEnter(race.Object("P02 wall", "Untagged"));
    EXPECT_TRUE(m.checkColliderLine);
    EXPECT_TRUE(m.MoveParaliding->isFly);
    m.checkColliderLine = false;
    m.OnCollisionEnter(race.Object("P02 ground", sb::Const::line));
    EXPECT_FALSE(m.MoveParaliding->isFly);
    EXPECT_EQ(Pref::GetTopographicPref(), 0) << "no landing was awaited";
}

TEST(PlayerTrackTest, BadLandingLineNameIsLoggedAndStopsTheLanding) {
    Running race("badline");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.m();
    Pref::SetOldVehicle(2);
    m.checkColliderLine = true;
    eng::LogCapture log;
    m.OnCollisionEnter(race.Object("Px2 ground", sb::Const::line));
    EXPECT_TRUE(log.Contains("Px2 ground"));
    EXPECT_TRUE(m.checkColliderLine);
}

TEST(PlayerTrackTest, LeavingWallAndLakeZones) {
    Running race("zones");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.m();
    const glm::vec3 at = m.transform().position();
    // Two zones on the racer's lane just ahead: it runs in and out of both.
    auto zone = [&](const std::string& name, const std::string& tag, float dz) -> eng::GameObject& {
        eng::GameObject& z = race.Object(name, tag, at + glm::vec3(0.0f, 0.0f, dz));
        z.AddComponent<eng::BoxCollider>(glm::vec3(4.0f, 8.0f, 4.0f), glm::vec3(0.0f, 2.0f, 0.0f), true);
        return z;
    };
    eng::GameObject& lake = zone("Lake s9 lane0", sb::Const::Lake, 12.0f);
    zone("wall s9 lane0 W", sb::Const::wall, 30.0f);
    ASSERT_TRUE(race.RunUntil([&] { return m.PosCano != glm::vec3(0.0f); }, 1.0f));
    EXPECT_EQ(m.PosCano, lake.transform().position()) << "the lake point is the zone's position";
    ASSERT_TRUE(race.RunUntil([&] { return m.PosCano == glm::vec3(0.0f); }, 1.0f)) << "gone on leaving";
    m.ColliderWall = true;  // as in the middle of a climb
    ASSERT_TRUE(race.RunUntil([&] { return m.transform().position().z > at.z + 36.0f; }, 2.0f));
    EXPECT_FALSE(m.ColliderWall);
}

TEST(PlayerTrackTest, SectionChangesSaveTheTopographyAndRejoin) {
    struct Case {
        const char* name;
        std::function<void(MoveController&)> call;
        bool flying;        // checkFly before the call
        int topography;     // saved afterwards (0 before)
        bool rejoinNow;     // GetSpeed restart at once
        bool rejoinLater;   // a delayed rejoin is pending
        bool awaitedAfter;  // checkColliderLine afterwards (set before)
        bool flyingAfter;   // checkFly right afterwards (the rejoin clears it a frame later)
    };
    const std::vector<Case> cases = {
        {"RunContinueAffterHelicopter", [](MoveController& m) { m.RunContinueAffterHelicopter(2); }, true, 2,
         false, true, true, false},
        {"RunContinueAffterHelicopter on the ground",
         [](MoveController& m) { m.RunContinueAffterHelicopter(2); }, false, 0, false, false, true, false},
        {"SetParadingColLine", [](MoveController& m) { m.SetParadingColLine(4); }, true, 4, true, false,
         false, false},
        {"SetLineHuman", [](MoveController& m) { m.SetLineHuman(); }, true, 0, true, false, false, true},
        {"SetWheelPlayer", [](MoveController& m) { m.SetWheelPlayer(2); }, true, 2, true, false, true, false},
        {"SetCheckFly", [](MoveController& m) { m.SetCheckFly(); }, true, 0, true, false, true, false},
        {"SetCheckFly on the ground", [](MoveController& m) { m.SetCheckFly(); }, false, 0, false, false,
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Running race("sections");
        ASSERT_TRUE(race.ok);
        MoveController& m = race.m();
        m.PauseGame();
        Pref::SetTopographicPref(0);
        m.checkFly = c.flying;
        m.checkColliderLine = true;
        c.call(m);
        EXPECT_EQ(Pref::GetTopographicPref(), c.topography);
        EXPECT_FLOAT_EQ(m.sm->speed(), static_cast<float>(m.GetSpeedVeheicle())) << "the section's speed";
        EXPECT_EQ(m.checkFly, c.flyingAfter);
        EXPECT_EQ(m.checkColliderLine, c.awaitedAfter);
        EXPECT_EQ(m.GetSpeed->IsMove, c.rejoinNow);
        EXPECT_EQ(m.IsInvoking(sb::Const::MoveToNextPoint), c.rejoinLater);
    }
}

TEST(PlayerTrackTest, TheRunnerPlaysAFootstepAtEachStrideAndNoOtherVehicleDoes) {
    Running race("footsteps");
    ASSERT_TRUE(race.ok);
    auto steps = [&] {
        const std::vector<std::string> heard = race.Heard("AudioSfx");
        return std::count(heard.begin(), heard.end(), "Step");
    };
    race.test.engine->audio().ClearEvents();
    race.test.Run(1.6f);  // two passes of the run clip, two strides each
    EXPECT_EQ(steps(), 4);

    race.m().ProccessMove("Car 1", Pref::GetTopographicPref());
    race.test.Run(1.0f);
    ASSERT_EQ(Pref::GetVehiclePref(), "Car 1");
    race.test.engine->audio().ClearEvents();
    race.test.Run(1.6f);
    EXPECT_EQ(steps(), 0) << "the car runs the same clip but has no feet";
}

// A boat on the water whose section zone it never met as a boat (it flew over it, or met it as another
// vehicle) crosses from where it came down; at the far shore, where the next zone has been met, it stays.
TEST(PlayerTrackTest, BoatLandedOnTheWaterCrossesIt) {
    struct Case {
        const char* what;
        std::string line;    // what it came down on
        int vehicle;         // shown
        int topography;      // saved before
        int zoneSection;     // last section zone met
        bool lakePoint;      // inside the "Lake" zone
        bool staleCrossing;  // a crossing of earlier water left paused
        bool crosses;
    };
    const std::vector<Case> cases = {
        {"past the shore zone", "P03 pond s4 water", 8, 7, 3, true, false, true},
        {"an earlier crossing left paused", "P12 bay s4 water", 4, 0, 3, true, true, true},
        {"far shore, the next zone met", "P03 pond s4 water", 8, 1, 5, true, false, false},
        {"its zone's rule crosses", "P03 pond s4 water", 8, 3, 4, true, false, false},
        {"ground", "P02 dirt s4 ground", 8, 7, 3, true, false, false},
        {"not a boat", "P03 pond s4 water", 5, 7, 3, true, false, false},
        {"no lake point", "P03 pond s4 water", 8, 7, 3, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Running race("boat-landed");
        ASSERT_TRUE(race.ok);
        MoveController& m = race.m();
        m.PauseGame();
        const glm::vec3 at = m.transform().position();
        if (c.staleCrossing) {
            m.MoveCano->MoveCanoToTarget(at + glm::vec3(0, 0, 5), 10, true);
            m.MoveCano->PauseMoveCano();
        }
        m.shownVehicle = c.vehicle;
        Pref::SetNewVehicle(c.vehicle);
        Pref::SetTopographicPref(c.topography);
        m.zoneSection = c.zoneSection;
        if (c.lakePoint) m.PosCano = at + glm::vec3(0, 0, 60);

        EXPECT_EQ(m.CrossWaterLanded(race.Object(c.line, sb::Const::line)), c.crosses);
        race.test.Run(0.5f);
        EXPECT_EQ(m.MoveCano->tw.IsPlaying(), c.crosses);
        if (c.crosses) {
            EXPECT_EQ(Pref::GetTopographicPref(), c.line[2] == '3' ? 3 : 12) << "the water's";
        }
    }
}

// Coming down onto the water, a boat can meet the water's section zone before the "Lake" zone: it crosses
// once the lake point is known.
TEST(PlayerTrackTest, BoatThatMetItsZoneFirstCrossesAtTheLakePoint) {
    Running race("boat-lake-late");
    ASSERT_TRUE(race.ok);
    MoveController& m = race.m();
    m.PauseGame();
    m.shownVehicle = 8;
    Pref::SetNewVehicle(8);
    Pref::SetTopographicPref(3);
    m.MoveCanoUp();  // the zone's rule: no lake point yet
    race.test.Run(0.5f);
    ASSERT_FALSE(m.MoveCano->tw.IsPlaying());
    m.SetLake(race.Object("Lake s4 lane0", sb::Const::Lake, m.transform().position() + glm::vec3(0, 0, 60)));
    race.test.Run(0.5f);
    EXPECT_TRUE(m.MoveCano->tw.IsPlaying());
}

// A cliff's top puts the runner on the road's topography, unless it came down there (out of a descent)
// after meeting the next section's zone: a sea's topography is kept, so that a canoe asked for crosses it.
TEST(PlayerTrackTest, CliffTopKeepsTheNextSectionMet) {
    struct Case {
        int zoneSection;  // last section zone met
        std::optional<int> line;
        int topographyAfter;
    };
    const Case cases[] = {{7, 6, 12}, {6, 6, 0}, {7, std::nullopt, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoneSection);
        Running race("cliff-top");
        ASSERT_TRUE(race.ok);
        MoveController& m = race.m();
        Pref::SetTopographicPref(12);
        m.zoneSection = c.zoneSection;
        m.SetLineHuman(c.line);
        EXPECT_EQ(Pref::GetTopographicPref(), c.topographyAfter);
    }
}

// At the end of a crossing, water next whose zones lie out of the boat's reach (a bank 20 over deep water, a
// sea 30 below): the boat is carried over the shore into the next section's zone and crosses that water.
// Dry land next, or the next zone met already (its own rule goes on): it stays where it is.
TEST(PlayerTrackTest, FarShoreHandsTheBoatOnToTheNextWater) {
    struct Case {
        const char* what;
        const char* next;  // the next section's zone
        int topography;    // its topography
        float shore;       // its height over the boat
        int zoneSection;   // last section zone met
        bool crossesOn;
    };
    const Case cases[] = {
        {"a bank over deep water", "L03 pond s41 lane0", 3, 20.0f, 40, true},
        {"a sea far below", "L12 bay s41 lane0", 12, -30.0f, 40, true},
        {"dry land", "L02 dirt s41 lane0", 2, 20.0f, 40, false},
        {"the next zone met", "L03 pond s41 lane0", 3, 20.0f, 41, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Running race("far-shore");
        ASSERT_TRUE(race.ok);
        MoveController& m = race.m();
        // Off the shipped track, where its path does not lie: no put-back from under it.
        m.GetComponent<sb::RacerWatchdog>()->setEnabled(false);
        m.PauseGame();
        m.SetKinematic(true);
        const glm::vec3 at = m.transform().position();
        // The canoe at the lake point of the water of section 40, its crossing done.
        m.vehicles[0]->gameObject().SetActive(false);
        m.vehicles[4]->gameObject().SetActive(true);
        m.shownVehicle = 4;
        Pref::SetNewVehicle(4);
        Pref::SetVehiclePref("Cano 4");
        Pref::SetTopographicPref(3);
        m.checkCano = true;
        m.zoneSection = c.zoneSection;
        race.Object("Lake s40 lane0", sb::Const::Lake, at);
        m.PosCano = at;
        // The next section's zone at its start 2 ahead, at the shore's height, 3 under to 8 over it.
        eng::GameObject& zone = race.Object(c.next, sb::Const::WayPoint, at + glm::vec3(0.0f, c.shore, 2.0f));
        zone.AddComponent<eng::BoxCollider>(glm::vec3(4.0f, 11.0f, 6.0f), glm::vec3(0.0f, 2.5f, 0.0f), true);
        const glm::vec3 nextPoint = at + glm::vec3(0.0f, c.shore - 2.0f, 40.0f);
        if (c.topography != 2) {  // water: its lake zone, from before the shore to its point
            eng::GameObject& lake = race.Object("Lake s41 lane0", sb::Const::Lake, nextPoint);
            lake.AddComponent<eng::BoxCollider>(glm::vec3(4.0f, 14.0f, 42.0f), glm::vec3(0.0f, 3.0f, -20.0f),
                                                true);
        }
        m.CrossOnToNextWater();
        race.test.Run(2.0f);
        const glm::vec3 p = m.transform().position();
        if (c.crossesOn) {
            EXPECT_EQ(Pref::GetTopographicPref(), c.topography) << "the next water's";
            EXPECT_EQ(m.PosCano, nextPoint);
            EXPECT_NEAR(p.y, nextPoint.y, 0.1f) << "on the next water";
            EXPECT_GT(p.z, at.z + 3.0f) << "crossing it";
        } else {
            EXPECT_EQ(p, at);
            EXPECT_EQ(Pref::GetTopographicPref(), 3);
        }
    }
}

// A long vehicle at the foot of a short section (a cliff between two lakes) reaches back into that
// section's zone: past the next section's start, whose zone it met, the old zone is ignored; before that
// start (two zones overlapping at a section's end, a ramp's top) it still counts.
TEST(PlayerTrackTest, ASectionZoneBehindTheRacerIsIgnored) {
    struct Case {
        float past;  // the racer's z past the next section's start
        int topographyAfter;
    };
    const Case cases[] = {{3.0f, 3}, {-1.0f, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.past);
        Running race("zone-behind");
        ASSERT_TRUE(race.ok);
        MoveController& m = race.m();
        m.PauseGame();
        const glm::vec3 at = m.transform().position();
        eng::GameObject& lake =
            race.Object("L03 pond s8 lane0", sb::Const::WayPoint, at - glm::vec3(0, 0, c.past));
        eng::GameObject& cliff =
            race.Object("L06 cliff s7 lane0", sb::Const::WayPoint, at - glm::vec3(0, 0, c.past + 3.0f));
        sb::Human* runner = m.vehicles[0]->GetComponent<sb::Human>();
        ASSERT_NE(runner, nullptr);
        for (eng::GameObject* zone : {&lake, &cliff}) {
            m.OnTriggerEnter(*zone);
            runner->OnTriggerEnter(*zone);
        }
        EXPECT_EQ(Pref::GetTopographicPref(), c.topographyAfter);
    }
}

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/path/PathFollower.h"
#include "engine/scene/Resources.h"
#include "game/content/PlayerRacer.h"
#include "game/content/track/LevelFile.h"
#include "game/core/Pref.h"
#include "game/core/Terrain.h"
#include "game/core/VehicleId.h"
#include "game/vehicles/InforPlayer.h"
#include "game/vehicles/MoveParaliding.h"
#include "support/RaceFixture.h"
#include "support/TestEngine.h"
#include "tests/game/vehicles/VehicleRace.h"

using sb::Pref;
using sb::VehicleId;
using testing_support::RaceFixture;

namespace {

// The fastest of `vehicles` on topography t (the helicopter only where nothing else passes).
int Best(const sb::InforPlayer& info, const std::vector<int>& vehicles, int t) {
    int best = -1, speed = 0;
    for (int v : vehicles) {
        if (v == VehicleId::Helicopter && !sb::Terrain::IsHelicopterOnly(t)) continue;
        const int s = info.Speeds(v)[static_cast<size_t>(t)].speed;
        if (s > speed) best = v, speed = s;
    }
    return best;
}

std::vector<int> ButtonsOf(const sb::InforPlayer& info, int level) {
    std::vector<int> out;
    const auto& b = info.LevelPlayer()[static_cast<size_t>(level - 1)];
    for (const std::string* label : {&b.vehicle1, &b.vehicle2, &b.vehicle3})
        if (!label->empty()) out.push_back(label->back() - '0');
    return out;
}

// A player who asks for the best vehicle of the next section once it is 12 ahead (more when fast), provided
// that vehicle can also run where the racer is now (the saved topography and the section it is in): so a
// boat is taken only once on the water, and nothing that would stand still here. It keeps the helicopter
// until past the sections only the helicopter passes, and asks nothing while a change is pending or while
// off its path.
struct ScriptedPlayer {
    static constexpr float kLookAhead = 12.0f;
    static constexpr float kChangeTime = 0.7f;
    static constexpr float kPastHelicopter = 6.0f;

    const sb::LevelFile& level;
    const sb::InforPlayer& info;
    std::vector<int> vehicles;
    std::vector<std::string> picks;
    float flyUntil = 0;

    int SectionAt(float z) const {
        int s = 0;
        for (int i = 0; i < static_cast<int>(level.sections.size()); ++i)
            if (z >= level.SectionStart(i)) s = i;
        return s;
    }
    int Topo(int i) const { return level.sections[static_cast<size_t>(i)].topography; }
    bool Runs(int v, int t) const { return info.Speeds(v)[static_cast<size_t>(t)].speed > 0; }

    void Step(sb::MoveController& m) {
        const int now = Pref::GetNewVehicle();
        if (m.NewVehicle != now || m.CheckWin) return;  // a change is under way, or the race is over
        const float z = m.transform().position().z;
        if (now == VehicleId::Helicopter) {
            if (z < flyUntil) return;
        } else if (m.checkFly || m.checkColliderLine || m.checkBalloon || m.MoveParaliding->isFly) {
            return;
        }
        const int here = Pref::GetTopographicPref();
        // The next section once it is near enough that the change (about 0.5 s) ends before it starts.
        const int current = SectionAt(z);
        int section = current;
        if (current + 1 < static_cast<int>(level.sections.size()) &&
            level.SectionStart(current + 1) <= z + std::max(kLookAhead, m.sm->speed() * kChangeTime))
            section = current + 1;
        int want = Best(info, vehicles, Topo(section));
        if (want < 0 || !Runs(want, here) || !Runs(want, Topo(current))) want = Best(info, vehicles, here);
        if (want < 0 || want == now) return;
        if (want == VehicleId::Helicopter) {
            int last = section;
            while (last + 1 < static_cast<int>(level.sections.size()) &&
                   sb::Terrain::IsHelicopterOnly(Topo(last + 1)))
                ++last;
            flyUntil =
                level.SectionStart(last) + level.sections[static_cast<size_t>(last)].length + kPastHelicopter;
        }
        picks.push_back(std::to_string(static_cast<int>(z)) + ": " + sb::PlayerRacer::ModelName(want));
        m.ProccessMove(sb::PlayerRacer::ModelName(want), Pref::GetTopographicPref());
    }
};

// Plays template level n to the finish; vehicles empty: the level's buttons.
void PlayToTheFinish(int n, const std::string& resourcesRoot = "", std::vector<int> vehicles = {}) {
    RaceFixture race("scripted", [n] { Pref::SetLevel(n); });
    if (!resourcesRoot.empty()) race.test.engine->resources().setRoot(resourcesRoot);
    ASSERT_TRUE(race.EnterRace());
    sb::MoveController& m = race.player();
    const sb::LevelFile level = sb::LevelFile::Load(race.test.engine->resources(), n);
    const sb::InforPlayer& info = *sb::InforPlayer::Instance;
    ScriptedPlayer player{level, info, vehicles.empty() ? ButtonsOf(info, n) : vehicles, {}, 0.0f};

    race.test.Run(0.2f);
    race.game().PlayGame();
    float furthest = 0;
    const bool finished = race.RunUntil(
        [&] {
            player.Step(m);
            furthest = std::max(furthest, m.transform().position().z);
            return m.CheckWin;
        },
        240.0f);
    std::string log;
    for (const auto& p : player.picks) log += "\n  " + p;
    ASSERT_TRUE(finished) << "level " << n << " stopped at z " << m.transform().position().z << " (furthest "
                          << furthest << ") of " << level.FinishZ() << ", topography "
                          << Pref::GetTopographicPref() << ", vehicle " << Pref::GetNewVehicle()
                          << (m.checkFly ? ", off its path" : "")
                          << (m.checkCar ? ", waiting at a block" : "") << (m.isPause ? ", paused" : "")
                          << log;
    EXPECT_GE(Pref::GetWin(0), 1);
    EXPECT_NEAR(m.transform().position().z, level.FinishZ(), 8.0f) << log;
    EXPECT_FALSE(player.picks.empty());
}

}  // namespace

TEST(ScriptedLevelsTest, LevelOneWithTheRightVehicles) { PlayToTheFinish(1); }
TEST(ScriptedLevelsTest, LevelTwoWithTheRightVehicles) { PlayToTheFinish(2); }
TEST(ScriptedLevelsTest, LevelThreeWithTheRightVehicles) { PlayToTheFinish(3); }

// The other six vehicles on a test track (tests/data/levels), through the game's own resources otherwise.
TEST(ScriptedLevelsTest, TestTrackWithTheOtherVehicles) {
    testing_support::TestLevels levels;
    PlayToTheFinish(1, levels.root, {3, 5, 6, 7, 8, 9});
}

// Every vehicle a button of levels 1 to 3 offers is the fastest of the level's vehicles on some section.
TEST(ScriptedLevelsTest, EveryButtonVehicleIsTheBestChoiceSomewhere) {
    RaceFixture race("levels-best");
    ASSERT_TRUE(race.EnterRace());
    const sb::InforPlayer& info = *sb::InforPlayer::Instance;
    for (int n = 1; n <= 3; ++n) {
        const sb::LevelFile level = sb::LevelFile::Load(race.test.engine->resources(), n);
        const std::vector<int> buttons = ButtonsOf(info, n);
        for (int v : buttons) {
            bool somewhere = false;
            for (const auto& s : level.sections)
                somewhere = somewhere || Best(info, buttons, s.topography) == v;
            EXPECT_TRUE(somewhere) << "level " << n << ": " << sb::PlayerRacer::ModelName(v);
        }
    }
}

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/bots/Bots.h"
#include "game/content/art/FinishPose.h"
#include "game/content/track/LevelFile.h"
#include "game/content/track/TrackProfile.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/player/Vehicle.h"
#include "game/race/MoveToTarget.h"
#include "game/ui/CanvaManagers.h"
#include "game/vehicles/InforPlayer.h"
#include "game/vehicles/SetSpeed.h"
#include "support/CaseName.h"
#include "support/RaceFixture.h"

using testing_support::RaceFixture;

namespace {

using testing_support::CaseName;
constexpr float kDt = 1.0f / 60.0f;

// What one race gave: each racer's place (0 the player, 1..3 the bots) and the frame it was taken at.
struct Outcome {
    std::array<int, 4> place{};
    std::array<int, 4> frame{};
    std::array<int, 4> pose{};  // the runner's animation status some seconds after the last finish
    bool operator==(const Outcome& o) const { return place == o.place && frame == o.frame; }
};

// A player who asks for the level's fastest vehicle (by the speed table) for the section it is on, or for
// the section just ahead when it has come to a stop in front of it, and keeps the helicopter until it is
// well past a chasm or a wall.
class ScriptedPlayer {
public:
    static constexpr float kAhead = 10.0f;

    ScriptedPlayer(const sb::LevelFile& level, sb::MoveController& player)
        : profile_(level), sections_(level.sections), player_(player) {}

    void Frame() {
        const float z = player_.transform().position().z;
        const bool standing = player_.isPause || player_.SetSpeed->GetSpeed() == 0.0f;
        const int ahead = Topography(standing ? z + kAhead : z);
        if (ahead < 0) return;
        if (player_.NewVehicle == 2 && (HeliOnly(Topography(z)) || HeliOnly(Topography(z - kAhead)))) return;
        const int best = Best(ahead);
        if (best >= 0 && best != player_.NewVehicle)
            player_.ProccessMove(sb::Const::pathString[static_cast<size_t>(best)], 0);
    }

private:
    int Topography(float z) const {
        const int i = profile_.SectionAt(z);
        if (i < 0 || i >= static_cast<int>(sections_.size())) return -1;
        return sections_[static_cast<size_t>(i)].topography;
    }
    static bool HeliOnly(int topography) { return topography == 5 || topography == 10; }
    static int Best(int topography) {
        int best = -1, bestSpeed = 0;
        for (int v : sb::CanvaManagers::ins->ListVehicle) {
            const int s = sb::InforPlayer::Instance->Speeds(v)[static_cast<size_t>(topography)].speed;
            if (s > bestSpeed) {
                best = v;
                bestSpeed = s;
            }
        }
        return best;
    }

    sb::TrackProfile profile_;
    std::vector<sb::LevelSection> sections_;
    sb::MoveController& player_;
};

Outcome Race(int level, uint64_t seed) {
    Outcome out;
    RaceFixture race("fullrace", [level] {
        sb::Pref::SetLevel(level);
        sb::Pref::SetCurrentLevel(level);
    });
    race.test.engine->random().Seed(seed);
    EXPECT_TRUE(race.EnterRace());
    if (::testing::Test::HasFailure()) return out;
    EXPECT_EQ(race.game().bots.size(), 3u);
    const sb::LevelFile file = sb::LevelFile::Load(race.test.engine->resources(), level);
    ScriptedPlayer driver(file, race.player());

    race.test.Run(1.0f);
    race.game().PlayGame();
    for (int frame = 0; frame < static_cast<int>(300.0f / kDt); ++frame) {
        driver.Frame();
        race.test.Frame(kDt);
        bool all = true;
        for (int r = 0; r < 4; ++r) {
            if (out.place[r] == 0 && sb::Pref::GetWin(r) != 0) {
                out.place[r] = sb::Pref::GetWin(r);
                out.frame[r] = frame;
            }
            all = all && out.place[r] != 0;
        }
        if (all) break;
    }
    // Every racer stands still past the line by then and shows its result pose.
    race.test.Run(sb::FinishPose::kGiveUpAfter + 1.0f);
    std::array<eng::GameObject*, 4> roots{&race.player().gameObject()};
    for (int k = 1; k < 4; ++k)
        roots[static_cast<size_t>(k)] = &race.game().bots[static_cast<size_t>(k - 1)]->gameObject();
    for (int r = 0; r < 4; ++r) {
        const auto* result = roots[static_cast<size_t>(r)]->GetComponent<sb::MoveToTarget>();
        if (!result || result->vehicles.empty() || !result->vehicles[0]) continue;
        out.pose[static_cast<size_t>(r)] = result->vehicles[0]->animator->GetInteger(sb::Const::status);
    }
    return out;
}

class FullRaceTest : public ::testing::TestWithParam<int> {};

// A whole race on each shipped level, headless: the player and the three bots all cross the finish, the
// places are 1 to 4 in the order they arrived, each then shows its win or lose pose, and the same seed runs
// the same race again.
TEST_P(FullRaceTest, AllFourFinishInOrderAndTheSameSeedRepeatsTheRace) {
    const int level = GetParam();
    const Outcome first = Race(level, 2024);
    ASSERT_FALSE(HasFailure());
    std::array<bool, 5> seen{};
    const std::string places = std::to_string(first.place[0]) + " " + std::to_string(first.place[1]) + " " +
                               std::to_string(first.place[2]) + " " + std::to_string(first.place[3]);
    for (int r = 0; r < 4; ++r) {
        ASSERT_GE(first.place[r], 1) << "racer " << r << " never finished on level " << level << " (places "
                                     << places << ")";
        ASSERT_LE(first.place[r], 4);
        EXPECT_FALSE(seen[static_cast<size_t>(first.place[r])]) << "place " << first.place[r] << " twice";
        seen[static_cast<size_t>(first.place[r])] = true;
    }
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b)
            if (first.place[a] < first.place[b]) {
                EXPECT_LE(first.frame[a], first.frame[b]);
            }
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(first.pose[static_cast<size_t>(r)], first.place[static_cast<size_t>(r)] == 1
                                                          ? sb::MoveToTarget::kWinStatus
                                                          : sb::MoveToTarget::kLoseStatus)
            << "result pose of racer " << r << " (place " << first.place[static_cast<size_t>(r)] << ")";
    }

    const Outcome again = Race(level, 2024);
    EXPECT_TRUE(first == again) << "the same seed gave another race on level " << level;
}

INSTANTIATE_TEST_SUITE_P(Levels, FullRaceTest, ::testing::Values(1, 2, 3),
                         [](const auto& i) { return CaseName("level", i.param); });

}  // namespace

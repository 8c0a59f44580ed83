#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "game/bots/Bots.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/player/Vehicle.h"
#include "game/race/MoveToTarget.h"
#include "support/CaseName.h"
#include "support/RaceFixture.h"

using testing_support::RaceFixture;

namespace {

using testing_support::CaseName;
using testing_support::ParamName;

struct RankingCase {
    std::vector<int> arrivals;  // racers entering the finish zone, in order (0 the player, 1..3 the bots)
    std::array<int, 4> places;  // Pref::GetWin of racers 0..3 afterwards
};

// Names the case in test names and messages.
void PrintTo(const RankingCase& c, std::ostream* os) { *os << CaseName("arrivals", c.arrivals); }

class RankingTest : public ::testing::TestWithParam<RankingCase> {};

// Places go by arrival at the "Win" zone; the race is a win for the player only in first place, and a bot
// crossing first does not end it.
TEST_P(RankingTest, PlacesFollowTheOrderOfArrival) {
    const RankingCase c = GetParam();
    RaceFixture race("ranking");
    ASSERT_TRUE(race.EnterRace());
    eng::GameObject* win = race.active()->Find("Win");
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(win->tag(), sb::Const::Win);
    for (int racer : c.arrivals) {
        if (racer == 0) {
            race.player().OnTriggerEnter(*win);
        } else {
            race.game().bots[static_cast<size_t>(racer - 1)]->OnTriggerEnter(*win);
        }
        race.test.Frame();
    }
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(sb::Pref::GetWin(r), c.places[static_cast<size_t>(r)]) << "racer " << r;
    for (int k = 1; k <= 3; ++k) {
        const bool crossed = c.places[static_cast<size_t>(k)] != 0;
        EXPECT_EQ(race.game().bots[static_cast<size_t>(k - 1)]->IsPauseGame, crossed) << "bot " << k;
    }

    race.test.Run(2.2f);
    const bool playerCrossed = c.places[0] != 0;
    EXPECT_EQ(race.player().IsWin, playerCrossed) << "only the player's finish ends the race";
    if (playerCrossed) {
        EXPECT_EQ(race.game().indexWin, c.places[0]);
        EXPECT_EQ(race.game().isWin, c.places[0] == 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arrivals, RankingTest,
    ::testing::Values(RankingCase{{1, 2, 3, 0}, {4, 1, 2, 3}},  // the bots first: the player loses in 4th
                      RankingCase{{0}, {1, 0, 0, 0}},           // the player first, no bot finished yet
                      RankingCase{{0, 2}, {1, 0, 2, 0}}, RankingCase{{3, 0, 1}, {2, 3, 0, 1}},
                      RankingCase{{1}, {0, 1, 0, 0}},         // a bot first: the race goes on
                      RankingCase{{1, 1, 0}, {2, 1, 0, 0}}),  // a bot entering twice takes one place
    ParamName());

int Pose(const sb::MoveToTarget& m) { return m.vehicles[0]->animator->GetInteger(sb::Const::status); }

struct PoseCase {
    int idPl;
    int place;  // saved for racer idPl before Finish
    int pose;
};

// Names the case in test names and messages.
void PrintTo(const PoseCase& c, std::ostream* os) { *os << CaseName("racer", c.idPl, "place", c.place); }

class MoveToTargetPoseTest : public ::testing::TestWithParam<PoseCase> {};

TEST_P(MoveToTargetPoseTest, FinishPosesTheWinnerAndEveryoneElse) {
    const PoseCase c = GetParam();
    RaceFixture race("pose");
    ASSERT_TRUE(race.EnterRace());
    sb::MoveToTarget* m = race.game().bots[0]->GetComponent<sb::MoveToTarget>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->index, 0);
    m->idPl = c.idPl;
    sb::Pref::SetWin(c.place, c.idPl);
    m->Finish();
    EXPECT_EQ(m->index, sb::Pref::GetWin(c.idPl));
    EXPECT_EQ(Pose(*m), c.pose);
}

INSTANTIATE_TEST_SUITE_P(Places, MoveToTargetPoseTest,
                         ::testing::Values(PoseCase{1, 1, 10}, PoseCase{1, 2, 9}, PoseCase{3, 4, 9},
                                           PoseCase{7, 1, 9}),  // no such racer: place 0
                         ParamName());

TEST(MoveToTargetTest, MoveToPosesByTheFinishersCountedWhenItStarted) {
    RaceFixture race("moveto");
    ASSERT_TRUE(race.EnterRace());
    sb::Bots& bot = *race.game().bots[0];
    sb::MoveToTarget* m = bot.GetComponent<sb::MoveToTarget>();
    ASSERT_NE(m, nullptr);
    eng::GameObject& target = race.active()->CreateObject("Podium");
    target.transform().setPosition(bot.transform().position() + glm::vec3(0.0f, 0.0f, 6.0f));
    bot.PauseBot();
    m->StartRoutine(m->MoveTo(target, 1));
    race.test.Run(0.1f);
    // The bot crosses first while it moves: the count read at the start (0) still gives the other pose.
    sb::Pref::SetCountWin();
    sb::Pref::SetWin(1, 1);
    race.test.Run(1.1f);
    EXPECT_NEAR(glm::distance(bot.transform().position(), target.transform().position()), 0.0f, 1e-3f);
    EXPECT_EQ(Pose(*m), 9);
}

}  // namespace

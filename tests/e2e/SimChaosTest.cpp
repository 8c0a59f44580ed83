#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/content/track/LevelFile.h"
#include "game/content/track/LevelSection.h"
#include "tools/sim/RaceSim.h"
#include "tools/sim/SimPolicy.h"
#include "tools/sim/TrackFloor.h"

namespace {

using sb::sim::PlayerPhase;
using sb::sim::PlayerView;

struct Tap {
    double t;
    int button;
};

// Drives a policy through a straight 60 s race at 50 frames a second: the racer covers 10 units a second
// to a finish at 600, and is in `phase` from `from` to `to` seconds.
std::vector<Tap> Taps(const std::string& policy, uint64_t seed, PlayerPhase phase, double from, double to) {
    auto p = sb::sim::SimPolicy::Make(policy, seed);
    p->Prepare({"Human 0", "Car 1", "Helicopter 2"}, [](int, int) { return 10; });
    std::vector<Tap> taps;
    for (int frame = 0; frame < 3000; ++frame) {
        PlayerView v;
        v.t = frame * 0.02;
        v.z = static_cast<float>(v.t * 10);
        v.toFinish = 600 - v.z;
        v.phase = v.t >= from && v.t < to ? phase : PlayerPhase::OnPath;
        v.buttons = {"Human 0", "Car 1", "Helicopter 2"};
        v.vehicle = "Human 0";
        if (const int k = p->Choose(v); k > 0) {
            taps.push_back({v.t, k});
            p->Pressed(k);
        }
    }
    return taps;
}

int TapsWithin(const std::vector<Tap>& taps, double from, double to) {
    int n = 0;
    for (const Tap& t : taps) n += t.t >= from && t.t < to;
    return n;
}

}  // namespace

// The chaos player taps at the awkward moments far more often than at random, always in the last 20 m, in
// bursts of quick taps, on every offered button, and the same seed taps the same way.
TEST(SimChaosTest, TapsAtAwkwardMomentsInBurstsAndDeterministically) {
    const PlayerPhase awkward[] = {PlayerPhase::Airborne, PlayerPhase::Transforming, PlayerPhase::KnockedBack,
                                   PlayerPhase::OnWater};
    for (PlayerPhase phase : awkward) {
        SCOPED_TRACE(sb::sim::PhaseName(phase));
        int hit = 0;
        for (uint64_t seed = 1; seed <= 40; ++seed)
            hit += TapsWithin(Taps("chaos", seed, phase, 20, 20.5), 20, 20.5) > 0;
        // A 0.5 s window gets a random tap about one time in four; the phase's start adds a tap in 60 %.
        EXPECT_GE(hit, 24) << "of 40 races";
    }
    int bursts = 0;
    std::vector<bool> used(4, false);
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        const auto taps = Taps("chaos", seed, PlayerPhase::OnPath, 0, 0);
        EXPECT_GT(TapsWithin(taps, 58, 58.45), 0) << "seed " << seed << ": no tap in the last 20 m";
        for (size_t i = 1; i < taps.size(); ++i) bursts += taps[i].t - taps[i - 1].t <= 0.16;
        for (const Tap& t : taps) used[static_cast<size_t>(t.button)] = true;
    }
    EXPECT_GT(bursts, 20);
    EXPECT_TRUE(used[1] && used[2] && used[3]);
    const auto a = Taps("chaos", 7, PlayerPhase::Airborne, 10, 12);
    const auto b = Taps("chaos", 7, PlayerPhase::Airborne, 10, 12);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i].t == b[i].t && a[i].button == b[i].button);
}

// Once the race's time is up, the chaos player gets a grace in which it plays as the best player: the one
// press that gives the fastest vehicle for the ground, and no random taps.
TEST(SimChaosTest, CalmedDownItPlaysAsTheBestPlayer) {
    auto chaos = sb::sim::SimPolicy::Make("chaos", 3);
    ASSERT_GT(chaos->CalmGrace(), 0);
    EXPECT_GT(sb::sim::SimPolicy::Make("random", 3)->CalmGrace(), 0);
    EXPECT_EQ(sb::sim::SimPolicy::Make("best", 3)->CalmGrace(), 0);
    const std::array<std::string, 3> buttons = {"Human 0", "Car 1", "Helicopter 2"};
    chaos->Prepare(buttons, [](int vehicle, int) { return vehicle == 1 ? 20 : 5; });
    sb::LevelSection road;
    road.length = 1000;
    const std::vector<sb::LevelSection> track{road};
    std::vector<Tap> taps;
    std::string vehicle = "Human 0";
    for (int frame = 0; frame < 3000; ++frame) {
        PlayerView v;
        v.t = frame * 0.02;
        if (frame == 1000) chaos->CalmDown();
        v.z = static_cast<float>(v.t * 10);
        v.intoSection = v.z;
        v.toFinish = 600 - v.z;
        v.section = 0;
        v.sections = &track;
        v.sectionData = &track[0];
        v.buttons = buttons;
        v.vehicle = vehicle;
        if (const int k = chaos->Choose(v); k > 0) {
            taps.push_back({v.t, k});
            chaos->Pressed(k);
            if (frame >= 1000) vehicle = buttons[static_cast<size_t>(k - 1)];
        }
    }
    EXPECT_GT(TapsWithin(taps, 0, 20), 5) << "random taps before";
    ASSERT_EQ(TapsWithin(taps, 20, 60), 1) << "one press after";
    EXPECT_EQ(taps.back().button, 2);
}

// Upgrades set before the race are in the report, and make the same good player faster.
TEST(SimChaosTest, UpgradesSpeedUpTheRace) {
    sb::sim::SimOptions o;
    o.level = 1;
    o.resourcesDir = SWITCHBACK_RESOURCES;
    const auto plain = sb::sim::RaceSim::Run(o);
    o.upgrades.assign(10, 10);
    const auto upgraded = sb::sim::RaceSim::Run(o);
    EXPECT_EQ(upgraded.ToJson()["upgrades"], nlohmann::json(std::vector<int>(10, 10)));
    EXPECT_FALSE(plain.ToJson().contains("upgrades"));
    ASSERT_TRUE(plain.won && upgraded.won);
    EXPECT_LT(upgraded.racers[0].finishTime, plain.racers[0].finishTime * 0.8);
}

// The floor under a racer: the ground, a chasm's floor and a lake's water, the lower side near an edge.
TEST(SimChaosTest, TrackFloorIsTheLowestSurfaceNearby) {
    const sb::LevelFile level = sb::LevelFile::Parse(R"({"sections": [
        {"topography": "road", "length": 100},
        {"topography": "chasm", "length": 40, "depth": 30},
        {"topography": "road", "length": 100, "rise": 20},
        {"topography": "lake", "length": 50, "depth": 2},
        {"topography": "road", "length": 100}]})",
                                                     "floor.json");
    const sb::sim::TrackFloor floor(level);
    struct Case {
        float z, low;
    } cases[] = {{50, 0},   {97, -30}, {120, -30}, {180, 0}, {239, 0},
                 {260, 18}, {330, 20}, {-20, 0},   {500, 20}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(floor.LowestAt(c.z), c.low) << "z " << c.z;
    EXPECT_TRUE(floor.Below(50, -4.5f));
    EXPECT_FALSE(floor.Below(50, -3.5f));
}

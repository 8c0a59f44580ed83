#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/content/track/LevelSection.h"
#include "game/core/Terrain.h"
#include "game/core/VehicleId.h"
#include "tools/sim/SimPolicy.h"

namespace {

using sb::LevelSection;
using sb::VehicleId;
using sb::sim::PlayerView;

LevelSection Section(int topography, float length, std::vector<float> rocks = {}) {
    LevelSection s;
    s.topography = topography;
    s.length = length;
    s.rocks = std::move(rocks);
    return s;
}

// The best player's presses on one frame, with the game's speeds for the three vehicles it offers.
class BestPolicyTest : public ::testing::Test {
protected:
    void SetUp() override {
        best = sb::sim::SimPolicy::Make("best", 1);
        best->Prepare(buttons, [](int vehicle, int topography) {
            const bool dirt = topography == sb::Terrain::Dirt, swamp = topography == sb::Terrain::Swamp;
            const bool road = topography == sb::Terrain::Road;
            if (vehicle == VehicleId::Car) return road ? 32 : dirt ? 22 : swamp ? 8 : 20;
            if (vehicle == VehicleId::Bike) return road ? 25 : dirt ? 24 : swamp ? 0 : 30;
            if (vehicle == VehicleId::Drilling) return road ? 15 : dirt ? 16 : swamp ? 26 : 12;
            return 0;
        });
    }
    // On `here`, `into` from its start, at speed 24 in `vehicle`; `next` follows it.
    int Press(const std::string& vehicle, const LevelSection& here, float into, const LevelSection* next,
              bool comingDown = false) {
        // Each call races a track of its own: a road, `here`, then `next` if any.
        tracks.emplace_back(std::vector<LevelSection>{Section(sb::Terrain::Road, 100), here});
        if (next) tracks.back().push_back(*next);
        PlayerView v;
        v.sections = &tracks.back();
        v.section = 1;
        v.sectionData = &here;
        v.nextSectionData = next;
        v.intoSection = into;
        v.toNextSection = here.length - into;
        v.speed = 24;
        v.vehicle = vehicle;
        v.buttons = buttons;
        v.comingDown = comingDown;
        return best->Choose(v);
    }

    std::array<std::string, 3> buttons{"Car 1", "Bike 6", "Drilling machine 9"};
    std::unique_ptr<sb::sim::SimPolicy> best;
    std::deque<std::vector<LevelSection>> tracks;  // every track stays where the policy saw it
};

TEST_F(BestPolicyTest, TakesTheDrillingMachineJustBeforeARockAndNotTheWayThere) {
    const LevelSection dirt = Section(sb::Terrain::Dirt, 600, {300});
    const LevelSection meadow = Section(sb::Terrain::Meadow, 60);
    struct Case {
        const char* vehicle;
        float into;
        int want;
    } cases[] = {
        {"Drilling machine 9", 20, 2},  // the rock is far: the bike, fastest on dirt
        {"Bike 6", 200, 0},
        {"Bike 6", 280, 3},  // the rock is near: the drilling machine
        {"Drilling machine 9", 299, 0},
        {"Drilling machine 9", 310, 2},  // past it: the bike again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vehicle) + " at " + std::to_string(c.into));
        EXPECT_EQ(Press(c.vehicle, dirt, c.into, &meadow), c.want);
    }
}

TEST_F(BestPolicyTest, TakesTheNextSectionsVehicleOnlyPastTheLastRock) {
    const LevelSection meadow = Section(sb::Terrain::Meadow, 60);
    const LevelSection swamp = Section(sb::Terrain::Swamp, 30, {22});
    const LevelSection road = Section(sb::Terrain::Road, 60);
    // Within the lead of the road, but the swamp's rock is still ahead: the car would stop at it.
    EXPECT_EQ(Press("Drilling machine 9", swamp, 12, &road), 0);
    EXPECT_EQ(Press("Car 1", swamp, 12, &road), 3);
    // Past the rock the car comes early, as it moves on the swamp.
    EXPECT_EQ(Press("Drilling machine 9", swamp, 25, &road), 1);
    // The meadow's bike does not move on the swamp: the drilling machine is kept to the edge.
    EXPECT_EQ(Press("Drilling machine 9", swamp, 25, &meadow), 0);
}

// A rock near a section's start stops a racer before it gets there, up to 8 short of the rock: the drilling
// machine is taken that much earlier.
TEST_F(BestPolicyTest, TakesTheDrillingMachineBeforeARockAtTheNextSectionsStart) {
    const LevelSection dirt = Section(sb::Terrain::Dirt, 100);
    const LevelSection meadow = Section(sb::Terrain::Meadow, 60, {0});
    EXPECT_EQ(Press("Bike 6", dirt, 70, &meadow), 0);
    EXPECT_EQ(Press("Bike 6", dirt, 80, &meadow), 3);
}

TEST_F(BestPolicyTest, WaitsToLandBeforeItChanges) {
    const LevelSection dirt = Section(sb::Terrain::Dirt, 100);
    EXPECT_EQ(Press("Car 1", dirt, 10, nullptr, true), 0);
    EXPECT_EQ(Press("Car 1", dirt, 10, nullptr, false), 2);
}

// The game's speeds of the runner, the car and the paraglider on the ground these cases race; the plan flies
// the helicopter at its cruise, whatever the table says.
int GroundSpeed(int vehicle, int topography) {
    using sb::Terrain;
    const struct {
        int topography, human, car, paraglider;
    } rows[] = {{Terrain::Road, 20, 32, 10}, {Terrain::Stairs, 14, 0, 6}, {Terrain::Dirt, 15, 22, 8},
                {Terrain::Cliff, 10, 0, 0},  {Terrain::Trail, 12, 0, 6},  {Terrain::Swamp, 6, 8, 5},
                {Terrain::Stones, 16, 0, 6}};
    for (const auto& r : rows)
        if (r.topography == topography)
            return vehicle == VehicleId::Human         ? r.human
                   : vehicle == VehicleId::Car         ? r.car
                   : vehicle == VehicleId::Paragliding ? r.paraglider
                   : vehicle == VehicleId::Helicopter  ? 8
                                                       : 0;
    return 0;
}

// The best player plans the whole way home: it keeps the runner it starts in (which may have no button) where
// no change pays, and keeps the helicopter's cruise where the ground would be slower. Each case: the track
// from the player's section on, the player `into` the first one in `vehicle`.
TEST(BestPolicyPlanTest, KeepsWhatTheWayHomeNeedsAndChangesWhereItPays) {
    using sb::Terrain;
    struct Case {
        const char* name;
        std::array<std::string, 3> buttons;
        std::vector<LevelSection> track;
        float into;
        const char* vehicle;
        int want;
        float seen = 0;  // the speed it is seen to run at on its path here, if any
    } cases[] = {
        // Runner 20 and 14 against the car's 32 and then the paraglider's 6 on the stairs.
        {"the runner kept over road and stairs",
         {"Car 1", "Paragliding 3", ""},
         {Section(Terrain::Road, 110), Section(Terrain::Stairs, 72), Section(Terrain::Dirt, 300)},
         10,
         "Human 0",
         0},
        {"no stairs: the car for the road",
         {"Car 1", "Paragliding 3", ""},
         {Section(Terrain::Road, 110), Section(Terrain::Dirt, 300)},
         10,
         "Human 0",
         1},
        // The cruise's 20 beats the runner's 10, 12 and 6; a boat moves on none of it.
        {"the helicopter kept over cliff, trail and swamp",
         {"Human 0", "Cano 4", "Helicopter 2"},
         {Section(Terrain::Cliff, 10), Section(Terrain::Trail, 80), Section(Terrain::Swamp, 350)},
         2,
         "Helicopter 2",
         0},
        {"the helicopter left for the car on a long road",
         {"Car 1", "Human 0", "Helicopter 2"},
         {Section(Terrain::Road, 600)},
         10,
         "Helicopter 2",
         1},
        // The game left the paraglider the ramp's 40 on the dirt (it flew over the dirt's zone): kept.
        {"the paraglider kept where it is seen faster than the car",
         {"Car 1", "Paragliding 3", ""},
         {Section(Terrain::Dirt, 300)},
         10,
         "Paragliding 3",
         0,
         40},
        {"the paraglider left for the car at its table speed",
         {"Car 1", "Paragliding 3", ""},
         {Section(Terrain::Dirt, 300)},
         10,
         "Paragliding 3",
         1,
         8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<sb::sim::SimPolicy> best = sb::sim::SimPolicy::Make("best", 1);
        best->Prepare(c.buttons, GroundSpeed);
        PlayerView v;
        v.sections = &c.track;
        v.section = 0;
        v.sectionData = &c.track[0];
        v.nextSectionData = c.track.size() > 1 ? &c.track[1] : nullptr;
        v.intoSection = c.into;
        v.toNextSection = c.track[0].length - c.into;
        v.speed = c.seen > 0 ? c.seen : 20;
        v.onItsPath = c.seen > 0;
        v.vehicle = c.vehicle;
        v.buttons = c.buttons;
        EXPECT_EQ(best->Choose(v), c.want);
    }
}

// In the air it changes only to leave the helicopter, but an air flag the game left set while the racer
// runs on its path does not hold it, and a boat is taken coming down a bank onto water (it comes straight
// down onto the water and crosses). Each case: runner and kayak offered, 20 into a section of 300.
TEST(BestPolicyPlanTest, LandsFirstUnlessItRunsOnItsPathOrABoatComesDownOntoWater) {
    using sb::Terrain;
    struct Case {
        const char* name;
        int topography;
        const char* vehicle;
        bool airborne, onItsPath, comingDown;
        int want;
    } cases[] = {
        {"gliding over the lake", Terrain::Lake, "Human 0", true, false, false, 0},
        {"an air flag left set on its path", Terrain::Lake, "Human 0", true, true, false, 2},
        {"a bank down onto the lake", Terrain::Lake, "Human 0", false, true, true, 2},
        {"a step down onto the road", Terrain::Road, "Kayak 8", false, true, true, 0},
        {"on the road", Terrain::Road, "Kayak 8", false, true, false, 1},
    };
    const std::array<std::string, 3> buttons{"Human 0", "Kayak 8", ""};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<sb::sim::SimPolicy> best = sb::sim::SimPolicy::Make("best", 1);
        best->Prepare(buttons, [](int vehicle, int topography) {
            const bool water = sb::Terrain::IsWater(topography);
            return vehicle == VehicleId::Kayak ? (water ? 24 : 0) : water ? 5 : 20;
        });
        const std::vector<LevelSection> track{Section(c.topography, 300)};
        PlayerView v;
        v.sections = &track;
        v.section = 0;
        v.sectionData = &track[0];
        v.intoSection = 20;
        v.toNextSection = 280;
        v.speed = 5;
        v.vehicle = c.vehicle;
        v.buttons = buttons;
        v.airborne = c.airborne;
        v.onItsPath = c.onItsPath;
        v.comingDown = c.comingDown;
        EXPECT_EQ(best->Choose(v), c.want);
    }
}

}  // namespace

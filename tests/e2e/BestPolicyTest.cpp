#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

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
        PlayerView v;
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

TEST_F(BestPolicyTest, WaitsToLandBeforeItChanges) {
    const LevelSection dirt = Section(sb::Terrain::Dirt, 100);
    EXPECT_EQ(Press("Car 1", dirt, 10, nullptr, true), 0);
    EXPECT_EQ(Press("Car 1", dirt, 10, nullptr, false), 2);
}

}  // namespace

/*
 * Holds the constant rows that tell the ground vehicles apart. Each row names only the fields that
 * differ from the struct's defaults, which are the car's, so kCar is empty and changing a default
 * also changes every row that does not name that field. Designated initializers must follow the
 * order in which the struct declares its fields.
 */
#include "game/vehicles/GroundTraits.h"

namespace sb {

namespace {

using T = Terrain;

// The bike passes the narrow trail.
constexpr Terrain::Set kBikeBlocked{T::Stairs, T::Chasm, T::Cliff, T::Stones, T::Wall};

}  // namespace

const GroundTraits GroundTraits::kCar{};

const GroundTraits GroundTraits::kArmoredCar{
    .stopsWhenBlocked = false,
    .idStepEnds = false,
    .lakeSpeed = 0,
    .jump = Jump::Parading,
    .respawnJump = {0.0f, 0.0f, 10.0f},
    .respawnFiresOnce = true,
    .locksOnBlockLine = true,
    .rock = Rock::StopSpeed,
    .release = Release::Rejoin,
};

// One set serves both blocks, so unlike the car the bike also waits after a transformation on a
// chasm or at a wall.
const GroundTraits GroundTraits::kBike{
    .blockedOnEntry = kBikeBlocked,
    .blockedAtTransformation = kBikeBlocked,
    .freeAtTransformation = {T::Road, T::Lake, T::Meadow, T::Ramp, T::Trail},
    .idStepEnds = false,
    .lakeSpeed = 0,
    .jump = Jump::HoldingRotation,
    .jumpPower = 0.5f,
    .jumpTime = 0.8f,
    .rampJump = {0.0f, 4.0f, 10.0f},
    .respawnJump = {0.0f, 0.0f, 5.0f},
    .trailsOnSnow = true,
    .release = Release::OnFreeSections,
};

const GroundTraits GroundTraits::kSnowVehicle{
    .stopsWhenBlocked = false,
    .idStepEnds = false,
    .lakeSpeed = 0,
    .sectionSpeed = SectionSpeed::Snow,
    .jump = Jump::HoldingRotation,
    .rampJump = {0.0f, 3.0f, 15.0f},
    .respawnJump = {0.0f, 0.0f, 10.0f},
    .trailsOnSnow = true,
    .landsOnLine = true,
    .rock = Rock::StopUnmarked,
    .release = Release::Rejoin,
    .speedAfterHelicopter = false,
};

// Fields left out keep the car's values: this machine stops when blocked, runs at 10 on lakes, and
// gets no looked-up speed after a ramp.
const GroundTraits GroundTraits::kDrilling{
    .sectionSpeed = SectionSpeed::Eased,
    .jump = Jump::HoldingRotation,
    .rampJump = {0.0f, 2.0f, 10.0f},
    .rampFiresOnce = true,
    .respawnFiresOnce = true,
    .landsOnLine = true,
    .rock = Rock::Break,
};

}  // namespace sb

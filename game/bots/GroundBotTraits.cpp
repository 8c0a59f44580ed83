/*
 * Fills the rows of ground vehicle differences. A row names just the fields that differ, so a
 * changed member default in the struct reaches the rows that leave that field out.
 */
#include "game/bots/GroundBotTraits.h"

namespace sb {

namespace {
using T = Terrain;
}  // namespace

const GroundBotTraits GroundBotTraits::kCar{};

// A blocked set given here replaces the default set whole, so the shared sections are listed again
// beside the added swamp.
const GroundBotTraits GroundBotTraits::kArmoredCar{
    .blocked = {T::Stairs, T::Chasm, T::Cliff, T::Stones, T::Trail, T::Wall, T::Swamp},
    .passSpeed = PassSpeed::Now,
    .flyFlag = FlyFlag::Routine,
    .flyFlagAfter = 0.1f,
    .rampFiresOnce = true,
    .rock = Rock::ChooseThenStop,
};

const GroundBotTraits GroundBotTraits::kBike{
    .blocked = {T::Stairs, T::Chasm, T::Cliff, T::Stones, T::Wall, T::Swamp},  // the trail is passed
    .passSpeed = PassSpeed::Eased,
    .rampJump = {0.0f, 4.0f, 10.0f},
    .respawnJump = {0.0f, -1.0f, 10.0f},
    .jumpHeight = 0.5f,
    .jumpTime = 0.8f,
    .flyFlag = FlyFlag::AtOnceAndLater,
    .rock = Rock::ChooseThenStop,
};

// With no blocked set of its own this row keeps the default: the trail blocks it, the swamp does
// not.
const GroundBotTraits GroundBotTraits::kSnowVehicle{
    .passSpeed = PassSpeed::Eased,
    .locksBeforeJump = true,
};

const GroundBotTraits GroundBotTraits::kDrilling{
    .passSpeed = PassSpeed::BotNow,
    .locksBeforeJump = true,
    .flyFlagAfter = 0.3f,
    .rock = Rock::Break,
};

}  // namespace sb

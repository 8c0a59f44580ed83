/*
 * Holds the rows that decide a bot's reaction right after a vehicle change, and maps a vehicle id
 * to its row. Fields a row does not name keep the header's defaults, so kArmoredCar stops when
 * standing while kCar does not.
 */
#include "game/bots/BotChangeStep.h"

#include "game/core/VehicleId.h"

namespace sb {

namespace {
using T = Terrain;
}  // namespace

const BotChangeStep BotChangeStep::kCar{
    .standsAtOnce = {T::Stairs, T::Trail},
    .stopsWhenStanding = false,
};

const BotChangeStep BotChangeStep::kArmoredCar{
    .standsAtOnce = {T::Stairs, T::Trail},
};

// Wall is only in the delayed set: a bike is not stood there at once, but is if it is on a wall
// section a second later.
const BotChangeStep BotChangeStep::kBike{
    .speedFirst = true,
    .rejoinsWhenBlocked = {T::Lake, T::Meadow, T::Ramp, T::Trail},
    .standsAtOnce = {T::Stairs, T::Chasm, T::Cliff, T::Stones},
    .standsAfterASecond = {T::Stairs, T::Chasm, T::Cliff, T::Stones, T::Wall},
};

const BotChangeStep BotChangeStep::kBoat{
    .takesSpeed = false,
    .standsAtOnce = {T::Stairs, T::Stones, T::Trail},
};

// Callers must test for nullptr, which an unknown id also gives.
const BotChangeStep* BotChangeStep::Of(int vehicle) {
    switch (vehicle) {
        case VehicleId::Car:
        case VehicleId::Drilling:
            return &kCar;
        case VehicleId::ArmoredCar:
        case VehicleId::SnowVehicle:
            return &kArmoredCar;
        case VehicleId::Bike:
            return &kBike;
        case VehicleId::Cano:
        case VehicleId::Kayak:
            return &kBoat;
        default:
            return nullptr;
    }
}

}  // namespace sb

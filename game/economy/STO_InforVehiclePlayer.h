#pragma once
// STO_InforVehiclePlayer: the upgrade levels in memory, one per VehicleId, shared by the whole app run.
// The game's set-up owns it (a shared_ptr) and hands it to the speed lookup and the upgrade screen.
#include <array>

#include "game/core/VehicleId.h"

namespace sb {

struct STO_InforVehiclePlayer {
    std::array<int, VehicleId::Count> dataVehicle{};  // bought speed upgrades, 0..10, indexed by VehicleId
};

}  // namespace sb

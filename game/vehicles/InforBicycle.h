#pragma once
// InforBicycle: the speed array of one vehicle, indexed by topography id.
#include <vector>

#include "game/vehicles/Path_Speed_Player.h"

namespace sb {

struct InforBicycle {
    std::vector<Path_Speed_Player> BicycleInfors;
};

}  // namespace sb

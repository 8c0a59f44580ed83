#pragma once
// InforArmored_car: the speed array of one vehicle, indexed by topography id.
#include <vector>

#include "game/vehicles/Path_Speed_Player.h"

namespace sb {

struct InforArmored_car {
    std::vector<Path_Speed_Player> Armored_carInfors;
};

}  // namespace sb

#pragma once
// InforCar: the speed array of one vehicle, indexed by topography id.
#include <vector>

#include "game/vehicles/Path_Speed_Player.h"

namespace sb {

struct InforCar {
    std::vector<Path_Speed_Player> carInfors;
};

}  // namespace sb

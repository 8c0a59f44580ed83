#pragma once
// InforDrilling: the speed array of one vehicle, indexed by topography id.
#include <vector>

#include "game/vehicles/Path_Speed_Player.h"

namespace sb {

struct InforDrilling {
    std::vector<Path_Speed_Player> DrillingInfors;
};

}  // namespace sb

#pragma once
// InforSnowMobile: the speed array of one vehicle, indexed by topography id.
#include <vector>

#include "game/vehicles/Path_Speed_Player.h"

namespace sb {

struct InforSnowMobile {
    std::vector<Path_Speed_Player> SnowMobileInfors;
};

}  // namespace sb

#pragma once
// InforHelicopter: the speed array of one vehicle, indexed by topography id.
#include <vector>

#include "game/vehicles/Path_Speed_Player.h"

namespace sb {

struct InforHelicopter {
    std::vector<Path_Speed_Player> helicopterInfors;
};

}  // namespace sb

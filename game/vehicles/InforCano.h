#pragma once
// InforCano: the speed array of one vehicle, indexed by topography id.
#include <vector>

#include "game/vehicles/Path_Speed_Player.h"

namespace sb {

struct InforCano {
    std::vector<Path_Speed_Player> CanoInfors;
};

}  // namespace sb

#pragma once
// InforHuman: the speed array of one vehicle, indexed by topography id.
#include <vector>

#include "game/vehicles/Path_Speed_Player.h"

namespace sb {

struct InforHuman {
    std::vector<Path_Speed_Player> humanInfors;
};

}  // namespace sb

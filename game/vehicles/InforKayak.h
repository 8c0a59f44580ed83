#pragma once
// InforKayak: the speed array of one vehicle, indexed by topography id.
#include <vector>

#include "game/vehicles/Path_Speed_Player.h"

namespace sb {

struct InforKayak {
    std::vector<Path_Speed_Player> KayakInfors;
};

}  // namespace sb

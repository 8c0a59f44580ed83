#pragma once
// InforParagliding: the speed array of one vehicle, indexed by topography id.
#include <vector>

#include "game/vehicles/Path_Speed_Player.h"

namespace sb {

struct InforParagliding {
    std::vector<Path_Speed_Player> ParaglidingInfors;
};

}  // namespace sb

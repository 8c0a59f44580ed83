#pragma once
// ListPath: the paths of one alternative stretch of a level (such as a paraglider's flight), one per
// racer. A plain record held by PathManagerInLevel; it does not own the paths.
#include <array>

namespace eng {
class WaypointPath;
}

namespace sb {

struct ListPath {
    std::array<eng::WaypointPath*, 4> pathsFly{};  // index = racer (0 player, 1..3 bots)
};

}  // namespace sb

#pragma once
// SlopePath: per-racer paths of a slope for cars, runners and paragliders. Level content that the race
// does not read. Does not own the paths.
#include <array>

#include "engine/scene/Component.h"

namespace eng {
class WaypointPath;
}

namespace sb {

class SlopePath : public eng::Component {
public:
    std::array<eng::WaypointPath*, 4> cars{};
    std::array<eng::WaypointPath*, 4> humans{};
    std::array<eng::WaypointPath*, 4> Paraglidings{};
};

}  // namespace sb

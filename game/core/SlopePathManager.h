#pragma once
// SlopePathManager: the slope paths of a level. Level content that the race does not read.
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/SlopePath.h"

namespace sb {

class SlopePathManager : public eng::Component {
public:
    std::vector<SlopePath*> slopePaths;  // not owned
};

}  // namespace sb

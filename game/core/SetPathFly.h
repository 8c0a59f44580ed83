#pragma once
// SetPathFly: on a trigger zone, the slot of the racer's path array to switch to when the racer enters
// it (1 = the path of the level's first alternative stretch).
#include "engine/scene/Component.h"

namespace sb {

class SetPathFly : public eng::Component {
public:
    int Path = 1;
};

}  // namespace sb

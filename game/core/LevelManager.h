#pragma once
// LevelManager: names a level's waypoint markers. When the scene starts, each direct child i of its
// object becomes "W" + i + "." + its name, so racers can read the waypoint index from the name.
#include "engine/scene/Component.h"

namespace sb {

class LevelManager : public eng::Component {
public:
    void Start() override;
};

}  // namespace sb

#pragma once
// poin1: a point that can be lifted 3 units.
#include "engine/scene/Component.h"

namespace sb {

class poin1 : public eng::Component {
public:
    // Moves its own object 3 units up (world y).
    void SetPos();
};

}  // namespace sb

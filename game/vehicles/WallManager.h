#pragma once
// WallManager: shows the wall object of the current template level (element level - 1) when the scene
// starts; the others keep the visibility the scene gave them.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace sb {

class WallManager : public eng::Component {
public:
    std::vector<eng::Handle<eng::GameObject>> wall;  // one per template level

    void Start() override;
};

}  // namespace sb

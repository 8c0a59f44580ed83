#pragma once
// FollowTarget: keeps its object at a target object's position plus an offset, after every frame's moves.
// Used for zones that travel with a racer without being part of its body.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace sb {

class FollowTarget : public eng::Component {
public:
    eng::Handle<eng::GameObject> target;  // nothing happens while it is empty or gone
    glm::vec3 offset{0.0f};

    void LateUpdate() override;
};

}  // namespace sb

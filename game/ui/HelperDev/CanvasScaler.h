#pragma once
// HelperDev::CanvasScaler: a developer scaler for a UI node: scales the node by the screen's aspect against
// the base aspect on creation, and its direct children by a blend set through `match` (0 leaves them).
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace sb::HelperDev {

class CanvasScaler : public eng::Component {
public:
    float baseWidth = 1280;
    float baseHeight = 720;
    float ratio = 0;
    float ratioChild = 0;
    glm::vec3 currentScale{1.0f};
    float match = 0;
    float oldMatch = 0;
    float step = 0;

    void Awake() override;
    void Update() override;
};

}  // namespace sb::HelperDev

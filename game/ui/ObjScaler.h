#pragma once
// ObjScaler: scales its object by how far the screen's aspect is from the base aspect, once on creation.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace sb {

class ObjScaler : public eng::Component {
public:
    float baseWidth = 1280;
    float baseHeight = 720;
    float ratio = 0;
    glm::vec3 currentScale{1.0f};  // the scale at the base aspect

    // (baseHeight / h) / (baseWidth / w).
    static float RatioFor(float baseWidth, float baseHeight, int w, int h);

    void Awake() override;
};

}  // namespace sb

#pragma once
// DirectionalLight: the scene's sun (light travels along the transform's +z) and the hemisphere ambient
// that fills the shadowed sides. Without one the renderer uses a default sun. Owned by its GameObject.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace eng {

class DirectionalLight : public Component {
public:
    glm::vec3 color{1.0f, 0.97f, 0.90f};
    float intensity = 0.55f;
    glm::vec3 ambientSky{0.56f, 0.59f, 0.66f};     // light on faces pointing up
    glm::vec3 ambientGround{0.40f, 0.38f, 0.36f};  // light on faces pointing down

    glm::vec3 direction() const;  // unit vector the light travels along

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    int registryIndex_ = -1;
};

}  // namespace eng

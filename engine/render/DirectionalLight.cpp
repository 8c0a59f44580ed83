/*
 * Supplies the light's direction from its transform, and joins or leaves the engine's
 * RenderRegistry as the component is enabled or disabled.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/render/RenderRegistry.h"
#include "engine/scene/Transform.h"

namespace eng {

glm::vec3 DirectionalLight::direction() const { return glm::normalize(transform().forward()); }

void DirectionalLight::OnEnable() { RenderRegistry::Of(engine()).Add(*this); }
void DirectionalLight::OnDisable() { RenderRegistry::Of(engine()).Remove(*this); }

}  // namespace eng

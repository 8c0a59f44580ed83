/*
 * Takes the offset from the object to the active camera each late update and sets a world yaw from
 * its horizontal part, ignoring height.
 */
#include "game/content/art/FaceCamera.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/Transform.h"

namespace sb {

void FaceCamera::LateUpdate() {
    const eng::RenderRegistry* registry = eng::RenderRegistry::Find(engine());
    const eng::Camera* camera = registry ? registry->ActiveCamera() : nullptr;
    if (!camera) return;
    const glm::vec3 d = camera->transform().position() - transform().position();
    // A camera almost straight above or below gives no usable heading, so the last rotation stays.
    if (d.x * d.x + d.z * d.z < 1e-6f) return;
    transform().setRotation(glm::angleAxis(std::atan2(d.x, d.z), glm::vec3(0, 1, 0)));
}

}  // namespace sb

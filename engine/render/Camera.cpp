/*
 * Builds view and projection matrices from a camera's transform and lens fields, and uses them to
 * map between world points and screen pixels. Both mappings rebuild the matrices on each call, so
 * they follow the current transform. Enabling and disabling join and leave the engine's
 * RenderRegistry.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderRegistry.h"
#include "engine/scene/Transform.h"

namespace eng {

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    glm::vec3 eye = t.position();
    // Left-handed, like the transforms: +x (right()) is on the right when looking along +z.
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // A nearClip of 0 becomes 0.0001, and farClip is kept beyond it, since equal planes would
    // divide by zero.
    float n = nearClip > 1e-4f ? nearClip : 1e-4f;
    float f = farClip > n + 1e-3f ? farClip : n + 1e-3f;
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect > 0 ? aspect : 1.0f, n, f);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, int width, int height) const {
    float aspect = height > 0 ? static_cast<float>(width) / height : 1.0f;
    glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix(aspect) * view;
    // Behind the camera w is negative and mirrors x and y, so callers must check the returned z.
    float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    glm::vec2 ndc = glm::vec2(clip) / w;
    return {(ndc.x * 0.5f + 0.5f) * width, (0.5f - ndc.y * 0.5f) * height, view.z};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen, int width, int height) const {
    float aspect = height > 0 ? static_cast<float>(width) / height : 1.0f;
    glm::mat4 inv = glm::inverse(ProjectionMatrix(aspect) * ViewMatrix());
    glm::vec2 ndc{screen.x / width * 2.0f - 1.0f, 1.0f - screen.y / height * 2.0f};
    // Depths -1 and 1 are this projection's near and far planes, so the ray starts on the near
    // plane, not at the eye.
    glm::vec4 a = inv * glm::vec4(ndc, -1.0f, 1.0f), b = inv * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 pa = glm::vec3(a) / a.w, pb = glm::vec3(b) / b.w;
    return {pa, glm::normalize(pb - pa)};
}

void Camera::OnEnable() { RenderRegistry::Of(engine()).Add(*this); }
void Camera::OnDisable() { RenderRegistry::Of(engine()).Remove(*this); }

}  // namespace eng

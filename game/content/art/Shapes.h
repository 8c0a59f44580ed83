#pragma once
// Shapes: builds the drawn parts of models and track dressing: a child object carrying one MeshRenderer,
// placed, turned and sized in its parent's space. The created objects belong to the scene.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/render/MeshKind.h"

namespace eng {
class GameObject;
class MeshRenderer;
class Scene;
class Transform;
}  // namespace eng

namespace sb {

class Shapes {
public:
    // A child `name` of parent at `position` with `size` (the unit shape scaled), turned by `rotation`.
    static eng::MeshRenderer& Add(eng::Scene& scene, eng::Transform& parent, const std::string& name,
                                  eng::MeshKind kind, const glm::vec4& color, const glm::vec3& position,
                                  const glm::vec3& size, const glm::quat& rotation = glm::quat(1, 0, 0, 0));
    // The same, turned by Euler angles in degrees (composed as Transform::setLocalEulerAngles does).
    static eng::MeshRenderer& AddTurned(eng::Scene& scene, eng::Transform& parent, const std::string& name,
                                        eng::MeshKind kind, const glm::vec4& color, const glm::vec3& position,
                                        const glm::vec3& size, const glm::vec3& eulerDegrees);
    // An empty child, to group parts that move together.
    static eng::GameObject& Group(eng::Scene& scene, eng::Transform& parent, const std::string& name,
                                  const glm::vec3& position = glm::vec3(0.0f));

    // Opaque colour from 0..255 components, the way palettes are usually written down.
    static glm::vec4 Rgb(int r, int g, int b, float alpha = 1.0f);
    // The colour scaled towards black (k < 1) or white (k > 1), alpha kept.
    static glm::vec4 Shade(const glm::vec4& c, float k);
};

}  // namespace sb

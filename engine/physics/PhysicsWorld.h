#pragma once
// PhysicsWorld: the Bullet world behind RigidBody and BoxCollider. Owned by Engine.
#include <glm/glm.hpp>
namespace eng {
class PhysicsWorld {
public:
    void Step(float dt);
    void SetGravity(const glm::vec3& g) { gravity_ = g; }
    glm::vec3 gravity() const { return gravity_; }
private:
    glm::vec3 gravity_{0, -9.81f, 0};
};
}  // namespace eng

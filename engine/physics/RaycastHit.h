#pragma once
// RaycastHit: what PhysicsWorld::Raycast found. The pointers live as long as the collider's object.
#include <glm/glm.hpp>

namespace eng {

class BoxCollider;
class RigidBody;
class GameObject;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // unit, facing the ray's origin
    float distance = 0;      // from the origin along the ray
    BoxCollider* collider = nullptr;
    RigidBody* rigidbody = nullptr;  // the body the collider belongs to, or nullptr for a static collider
    GameObject* gameObject() const;  // the collider's object
};

}  // namespace eng

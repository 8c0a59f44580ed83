#pragma once
// CharacterController: an upright capsule moved by Move(), sliding along solid colliders; it blocks on
// nothing that is a trigger but reports trigger enter/exit like a kinematic body. Owned by its GameObject.
#include <glm/glm.hpp>

#include "engine/physics/CollisionFlags.h"
#include "engine/scene/Component.h"

namespace eng {

class PhysicsActor;
class PhysicsWorldImpl;

class CharacterController : public Component {
public:
    CharacterController(float radius = 0.5f, float height = 2.0f, const glm::vec3& center = glm::vec3(0.0f));
    ~CharacterController() override;

    // Capsule size in world units (the object's scale is not applied). height covers both caps and is at
    // least 2 * radius. Bad values are refused with an error.
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    const glm::vec3& center() const { return center_; }  // offset from the object's origin, world axes
    void setCenter(const glm::vec3& center);
    // The controller climbs ledges up to this height when walking into them.
    float stepOffset = 0.3f;
    // Surfaces steeper than this (degrees from horizontal) count as walls, not ground.
    float slopeLimit = 45.0f;
    // Gap kept between the capsule and what it touches, so that sweeps never start inside a collider.
    float skinWidth = 0.02f;

    // Moves by `motion` (world units), sliding along what blocks it; returns the sides that touched.
    CollisionFlags Move(const glm::vec3& motion);
    // True when the last Move ended touching walkable ground below.
    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorldImpl;
    friend class PhysicsActor;
    void Changed();

    float radius_;
    float height_;
    glm::vec3 center_;
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    PhysicsWorldImpl* world_ = nullptr;
    PhysicsActor* actor_ = nullptr;
};

}  // namespace eng

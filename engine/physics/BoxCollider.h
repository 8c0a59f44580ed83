#pragma once
// BoxCollider: an oriented box on a GameObject; part of the nearest RigidBody on the object or an ancestor,
// otherwise a static collider (ground, walls, trigger zones). Owned by its GameObject.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace eng {

class PhysicsActor;
class PhysicsWorldImpl;
class RigidBody;

class BoxCollider : public Component {
public:
    explicit BoxCollider(const glm::vec3& size = glm::vec3(1.0f), const glm::vec3& center = glm::vec3(0.0f),
                         bool isTrigger = false);
    ~BoxCollider() override;

    // Edges in the object's local units, before its scale. Negative or non-finite sizes are refused with an
    // error. Changes take effect at the next physics step or query.
    const glm::vec3& size() const { return size_; }
    void setSize(const glm::vec3& size);
    // Box centre in the object's local space.
    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& center);
    // A trigger reports enter/exit and blocks nothing.
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);

    // The body this collider belongs to (nearest RigidBody upwards), or nullptr for a static collider.
    RigidBody* attachedRigidbody() const;

    // World-space box: centre, rotation and half extents (scale applied).
    glm::vec3 worldCenter() const;
    glm::vec3 worldHalfExtents() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorldImpl;
    friend class PhysicsActor;
    void Changed();

    glm::vec3 size_;
    glm::vec3 center_;
    bool isTrigger_;
    PhysicsWorldImpl* world_ = nullptr;  // set while registered (enabled on an active object)
    PhysicsActor* home_ = nullptr;       // the actor holding this collider's box, if any
};

}  // namespace eng

/*
 * Checks and stores the box's size, centre and trigger flag, and reports changes to the physics
 * world. A refused value is logged and never stored, so size_ stays finite and not negative and
 * center_ stays finite. Enabling registers the box with the world, disabling or destroying it
 * takes it out again; while it is not registered the setters only store.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace eng {

namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Text(const glm::vec3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", v.x, v.y, v.z);
    return text;
}

// Zero edges pass, so a flat box is allowed; NaN and infinity fail in Finite.
bool ValidSize(const glm::vec3& s) { return Finite(s) && s.x >= 0 && s.y >= 0 && s.z >= 0; }

}  // namespace

// Defaults go in first, so a refused argument leaves that member usable.
BoxCollider::BoxCollider(const glm::vec3& size, const glm::vec3& center, bool isTrigger)
    : size_(1.0f), center_(0.0f), isTrigger_(isTrigger) {
    if (ValidSize(size))
        size_ = size;
    else
        Log::Error("BoxCollider: size must be finite and not negative, got " + Text(size) +
                   "; using (1, 1, 1)");
    if (Finite(center))
        center_ = center;
    else
        Log::Error("BoxCollider: center must be finite, got " + Text(center) + "; using (0, 0, 0)");
}

BoxCollider::~BoxCollider() {
    if (world_) world_->Remove(*this);
}

void BoxCollider::setSize(const glm::vec3& size) {
    if (!ValidSize(size)) {
        Log::Error("BoxCollider on " + gameObject().name() + ": size must be finite and not negative, got " +
                   Text(size));
        return;
    }
    // An equal value ends here, without notifying the world.
    if (size == size_) return;
    size_ = size;
    Changed();
}

void BoxCollider::setCenter(const glm::vec3& center) {
    if (!Finite(center)) {
        Log::Error("BoxCollider on " + gameObject().name() + ": center must be finite, got " + Text(center));
        return;
    }
    if (center == center_) return;
    center_ = center;
    Changed();
}

void BoxCollider::setIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    Changed();
}

void BoxCollider::Changed() {
    if (world_) world_->Changed(*this);
}

RigidBody* BoxCollider::attachedRigidbody() const { return gameObject().GetComponentInParent<RigidBody>(); }

glm::vec3 BoxCollider::worldCenter() const { return transform().TransformPoint(center_); }

// The absolute value keeps extents positive under a mirrored scale: size (2, 1, 1) at scale (-3,
// 1, 1) gives (3, 0.5, 0.5).
glm::vec3 BoxCollider::worldHalfExtents() const { return glm::abs(size_ * transform().lossyScale()) * 0.5f; }

void BoxCollider::OnEnable() { engine().physics().impl().Add(*this); }

void BoxCollider::OnDisable() {
    if (world_) world_->Remove(*this);
}

}  // namespace eng

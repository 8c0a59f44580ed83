/*
 * Keeps local position, rotation and scale as the stored truth and derives world values from them
 * on demand. Local setters store a value and call MarkDirty, which spreads staleness down the
 * children; a world read climbs to the parents and caches the matrix. World setters turn their
 * argument into a local value through the parent, then use the local setters. Reparenting edits
 * the child lists and can rebuild the local values so that the object stays where it was.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cassert>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/internal/TransformWatcher.h"

namespace eng {

// The matrix is Y * X * Z, which acts on a vector from right to left, so z turns first.
glm::quat QuatFromEuler(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    // Wraps into [0, 360): -90 becomes 270, and rounding noise such as -0.0001 becomes 0 instead
    // of 359.9999.
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        if (deg >= 359.9995f) deg = 0.0f;
        return deg;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

Transform::Transform(GameObject& owner) : owner_(owner) {}

void Transform::MarkDirty() {
    if (settled_) return;
    worldDirty_ = true;
    // Watchers hear one call per stamp read: until changeStamp() is read again, further moves are
    // silent. settled_ is written last, so a read of this transform's stamp or matrix inside
    // TransformMoved would have its unsettling overwritten.
    if (stampSeen_) {
        ++stamp_;
        stampSeen_ = false;
        for (TransformWatcher* w : watchers_)
            if (w) w->TransformMoved(*this);
    }
    for (auto* c : children_) c->MarkDirty();
    settled_ = true;
}

void Transform::SetWatcher(TransformWatcher* watcher, int slot) const {
    TransformWatcher* was = watchers_[slot];
    watchers_[slot] = watcher;
    // Told after the swap, so the old watcher already finds its slot taken. Clearing the slot with
    // null tells nobody.
    if (was && watcher && was != watcher) was->TransformMoved(*this);
}

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::setLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}
glm::vec3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& d) { setLocalRotation(QuatFromEuler(d)); }

const glm::mat4& Transform::ComputeWorld() const {
    // Scale acts first, then rotation, then translation: with position (1,0,0), scale 2 and no
    // rotation, the point (1,0,0) lands on (3,0,0).
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldDirty_ = false;
    settled_ = false;  // the ancestors computed above unsettled themselves
    return world_;
}

void Transform::setPosition(const glm::vec3& p) {
    if (parent_)
        setLocalPosition(glm::vec3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(p, 1.0f)));
    else
        setLocalPosition(p);
}

glm::quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// World rotation is parent * local, so the local part is inverse(parent) * q, in that order.
void Transform::setRotation(const glm::quat& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }
void Transform::setEulerAngles(const glm::vec3& d) { setRotation(QuatFromEuler(d)); }

// Multiplies scales per axis and ignores rotations between the levels.
glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Leaves the local values and the cached matrix alone; setParent marks them dirty afterwards.
void Transform::DetachFromParent() {
    if (!parent_) return;
    ++hierarchyVersion_;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
    owner_.RefreshActive();
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    assert(parent != this && (!parent || !parent->IsChildOf(*this)) && "transform cycle");
    // World values and the active state must be read before the detach, while the old parent still
    // counts.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    bool wasActive = owner_.activeInHierarchy();
    DetachFromParent();
    ++hierarchyVersion_;
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        // The new child may be unsettled, and a settled parent would return early from MarkDirty
        // without reaching it.
        parent_->Unsettle();
    }
    if (worldPositionStays) {
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // The sign is put back after dividing by the magnitude: world 6 under parent -2 gives -3.
        // A parent scale of 0 gives 0, not infinity.
        localScale_ = ws / glm::max(glm::abs(ps), glm::vec3(1e-6f)) * glm::sign(ps);
        // Also marks the transform dirty for the scale written directly above.
        setRotation(wr);
        setPosition(wp);
    } else {
        MarkDirty();
    }
    owner_.RefreshActive();
    owner_.OnHierarchyChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Tries direct children before going deeper. The last part of a path is a plain name again, so
// "a/b" also finds a b further down under a. If one child named a has no match, the next a is
// tried.
Transform* Transform::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto* c : children_) {
        if (c->owner_.name() != head) continue;
        if (slash == std::string::npos) return c;
        if (auto* r = c->Find(path.substr(slash + 1))) return r;
    }
    if (slash == std::string::npos) {
        for (auto* c : children_)
            if (auto* r = c->Find(path)) return r;
    }
    return nullptr;
}

// A transform is not its own child, hence setParent's separate check for itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (auto* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

}  // namespace eng

#pragma once
// Transform: position, rotation and scale of a GameObject in a parent hierarchy. Owned by its GameObject.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace eng {

class GameObject;
class TransformWatcher;  // engine/scene/internal/TransformWatcher.h

class Transform {
public:
    explicit Transform(GameObject& owner);
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Local space (relative to the parent).
    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p);
    const glm::quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& q);
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s);
    // Euler angles in degrees, applied z, then x, then y (yaw last).
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    // World space.
    glm::vec3 position() const { return glm::vec3(localToWorldMatrix()[3]); }
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;
    // Read many times a frame, mostly of transforms that have not moved since the last read.
    const glm::mat4& localToWorldMatrix() const { return worldDirty_ ? ComputeWorld() : world_; }
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    void Translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }

    // Hierarchy. Children keep their order of attachment.
    Transform* parent() const { return parent_; }
    void setParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // Finds a descendant by name or by a "a/b/c" path of names.
    Transform* Find(const std::string& nameOrPath) const;
    bool IsChildOf(const Transform& ancestor) const;

    // Bumped whenever any transform changes parent, so that what was found up a hierarchy (the body a
    // collider belongs to) stays valid until it changes.
    static uint64_t hierarchyVersion() { return hierarchyVersion_; }

    // Differs from any value read before whenever this transform's world placement may have changed since
    // (own or an ancestor's move). Compare it for equality only.
    uint64_t changeStamp() const {
        if (!stampSeen_) {
            stampSeen_ = true;
            Unsettle();
        }
        return stamp_;
    }
    // Up to one watcher per slot (or none) hears of every change of the stamp from now on: the engine's own
    // systems that hold many transforms, one slot each, so that none takes another's place. A watcher put in
    // the place of another in its slot tells that one, as a move, that it hears no more from here.
    enum WatcherSlot : int { kPhysicsWatcher = 0, kRenderWatcher = 1, kPathWatcher = 2, kWatcherSlots = 3 };
    void SetWatcher(TransformWatcher* watcher, int slot = kPhysicsWatcher) const;
    TransformWatcher* watcher(int slot = kPhysicsWatcher) const { return watchers_[slot]; }

private:
    friend class GameObject;
    friend class Scene;
    void MarkDirty();
    const glm::mat4& ComputeWorld() const;
    void DetachFromParent();
    // This and its ancestors may have something for the next MarkDirty to do.
    void Unsettle() const {
        for (const Transform* t = this; t && t->settled_; t = t->parent_) t->settled_ = false;
    }

    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable glm::mat4 world_{1.0f};
    mutable bool worldDirty_ = true;
    // The stamp needs a bump at the next change only once someone has read it.
    mutable bool stampSeen_ = false;
    // This transform and all its descendants are dirty with unread stamps, so a move of this one has
    // nothing to mark: moving a racer many times between two reads walks its hundreds of parts once.
    // Reading a world matrix or a stamp unsettles that transform and its ancestors.
    mutable bool settled_ = true;
    uint64_t stamp_ = 1;
    mutable TransformWatcher* watchers_[kWatcherSlots] = {};
    static inline uint64_t hierarchyVersion_ = 0;
};

// Converts between quaternions and the engine's euler convention (degrees, z then x then y).
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);

}  // namespace eng

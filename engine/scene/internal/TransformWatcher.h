#pragma once
// TransformWatcher: hears when a watched transform's change stamp moves on (the transform or an ancestor
// moved since its stamp was last read), so that a system holding many transforms (the physics world's
// static colliders) looks at the few that moved instead of asking each one every step. Not owned by the
// transforms it watches; whoever watches a transform stops before either goes.
namespace eng {

class Transform;

class TransformWatcher {
public:
    virtual void TransformMoved(const Transform& transform) = 0;

protected:
    ~TransformWatcher() = default;
};

}  // namespace eng

/*
 * Builds tweens out of up to two closures handed to TweenManager::Create: one reads the start
 * value, the other blends from it to the end and writes the result. Where the start is read late,
 * both closures share it through a shared_ptr, so the first has to run before the second. Builders
 * on a Transform find the manager through its object and make that object the target; the others
 * are given the manager and set no target.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

namespace eng {

namespace {

// The transform's object must already be in a scene that has an engine when the builder is called.
TweenManager& ManagerOf(Transform& t) { return t.gameObject().scene().engine().tweens(); }

// Exact at both ends, so a finished tween sits exactly on its end value.
template <class T>
T Lerp(const T& a, const T& b, float u) {
    // Without the early returns, rounding could miss the end: in floats, a = 1e8 and b = 1 give a
    // + (b - a) = 0.
    if (u <= 0.0f) return a;
    if (u >= 1.0f) return b;
    return a + (b - a) * u;
}

// glm::slerp negates one end when the dot product is negative, so it takes the shorter arc: from
// no rotation, an end 270 degrees about one axis is reached by turning 90 the other way.
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float u) {
    if (u <= 0.0f) return a;
    if (u >= 1.0f) return b;
    return glm::slerp(a, b, u);
}

// A property of the transform, tweened from its value at the first run to `end`.
template <class T, class Get, class Set>
TweenHandle TransformTween(Transform& t, const T& end, float duration, Get get, Set set) {
    // On the heap because the two closures are stored separately: a start value captured by copy
    // would never show the second what the first wrote.
    auto from = std::make_shared<T>();
    // A plain pointer that does not keep the transform alive; the SetTarget call below ends the
    // tween when the object is destroyed.
    Transform* tr = &t;
    return ManagerOf(t)
        .Create(
            duration, [tr, from, get] { *from = get(*tr); },
            [tr, from, end, set](float u, float) { set(*tr, Lerp(*from, end, u)); })
        .SetTarget(t.gameObject());
}

TweenHandle MoveAxis(Transform& t, int axis, float end, float duration) {
    return TransformTween(
        t, end, duration, [axis](Transform& tr) { return tr.position()[axis]; },
        [axis](Transform& tr, float v) {
            // Read afresh at each step, so a MoveX and a MoveY can run together; a vector saved at
            // the start would undo the other's writes.
            glm::vec3 p = tr.position();
            p[axis] = v;
            tr.setPosition(p);
        });
}

}  // namespace

TweenHandle Tweens::Move(Transform& t, const glm::vec3& end, float duration) {
    return TransformTween(
        t, end, duration, [](Transform& tr) { return tr.position(); },
        [](Transform& tr, const glm::vec3& v) { tr.setPosition(v); });
}

TweenHandle Tweens::MoveX(Transform& t, float end, float duration) { return MoveAxis(t, 0, end, duration); }
TweenHandle Tweens::MoveY(Transform& t, float end, float duration) { return MoveAxis(t, 1, end, duration); }
TweenHandle Tweens::MoveZ(Transform& t, float end, float duration) { return MoveAxis(t, 2, end, duration); }

TweenHandle Tweens::LocalMove(Transform& t, const glm::vec3& end, float duration) {
    return TransformTween(
        t, end, duration, [](Transform& tr) { return tr.localPosition(); },
        [](Transform& tr, const glm::vec3& v) { tr.setLocalPosition(v); });
}

TweenHandle Tweens::Rotate(Transform& t, const glm::vec3& endDegrees, float duration) {
    auto from = std::make_shared<glm::quat>();
    // The end is converted once, when the tween is built; only the start waits for the first run.
    glm::quat end = QuatFromEuler(endDegrees);
    Transform* tr = &t;
    return ManagerOf(t)
        .Create(
            duration, [tr, from] { *from = tr->rotation(); },
            [tr, from, end](float u, float) { tr->setRotation(Slerp(*from, end, u)); })
        .SetTarget(t.gameObject());
}

TweenHandle Tweens::LocalRotate(Transform& t, const glm::vec3& endDegrees, float duration) {
    auto from = std::make_shared<glm::quat>();
    glm::quat end = QuatFromEuler(endDegrees);
    Transform* tr = &t;
    return ManagerOf(t)
        .Create(
            duration, [tr, from] { *from = tr->localRotation(); },
            [tr, from, end](float u, float) { tr->setLocalRotation(Slerp(*from, end, u)); })
        .SetTarget(t.gameObject());
}

TweenHandle Tweens::Scale(Transform& t, const glm::vec3& end, float duration) {
    return TransformTween(
        t, end, duration, [](Transform& tr) { return tr.localScale(); },
        [](Transform& tr, const glm::vec3& v) { tr.setLocalScale(v); });
}

TweenHandle Tweens::Scale(Transform& t, float uniformEnd, float duration) {
    return Scale(t, glm::vec3(uniformEnd), duration);
}

TweenHandle Tweens::Jump(Transform& t, const glm::vec3& end, float jumpPower, int numJumps, float duration) {
    // With 0 jumps, k and phase would stay 0 and the move would have no arc.
    const int jumps = numJumps < 1 ? 1 : numJumps;
    auto from = std::make_shared<glm::vec3>();
    Transform* tr = &t;
    return ManagerOf(t)
        .Create(
            duration, [tr, from] { *from = tr->position(); },
            [tr, from, end, jumpPower, jumps](float eased, float linear) {
                glm::vec3 p = Lerp(*from, end, eased);
                // The arcs run on plain time, so each peaks halfway through its share of the duration.
                float k = linear * static_cast<float>(jumps);
                // phase runs from 0 towards 1 within each jump and is set to 0 at the end, so the
                // last step lands on the baseline.
                float phase = linear >= 1.0f ? 0.0f : k - std::floor(k);
                // The parabola is 0 at phase 0 and 1, and 1 at phase 0.5. With two jumps, linear
                // 0.75 gives k = 1.5 and phase 0.5, so the full jumpPower is added.
                p.y += jumpPower * 4.0f * phase * (1.0f - phase);
                tr->setPosition(p);
            })
        .SetTarget(t.gameObject());
}

TweenHandle Tweens::To(TweenManager& m, std::function<float()> getter, std::function<void(float)> setter,
                       float end, float duration) {
    // With no target set here, whatever getter and setter refer to must outlive the tween unless
    // the caller adds one.
    auto from = std::make_shared<float>(0.0f);
    return m.Create(
        duration, [from, getter] { *from = getter(); },
        [from, end, setter](float u, float) { setter(Lerp(*from, end, u)); });
}

TweenHandle Tweens::To(TweenManager& m, std::function<glm::vec3()> getter,
                       std::function<void(const glm::vec3&)> setter, const glm::vec3& end, float duration) {
    auto from = std::make_shared<glm::vec3>(0.0f);
    return m.Create(
        duration, [from, getter] { *from = getter(); },
        [from, end, setter](float u, float) { setter(Lerp(*from, end, u)); });
}

TweenHandle Tweens::Float(TweenManager& m, float from, float to, float duration,
                          std::function<void(float)> onValue) {
    // Both ends are known at build time, so there is no start to read. onValue must not be empty,
    // since it is called unchecked.
    return m.Create(duration, nullptr, [from, to, onValue](float u, float) { onValue(Lerp(from, to, u)); });
}

TweenHandle Tweens::DelayedCall(TweenManager& m, float seconds, std::function<void()> action) {
    // The action sits in the completion slot, so a further OnComplete on the returned handle
    // replaces it, and a Kill without complete drops it unrun.
    return m.Create(seconds, nullptr, nullptr).OnComplete(std::move(action));
}

}  // namespace eng

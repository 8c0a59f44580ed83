#pragma once
// Tweens: builders of the common tweens (moves, rotations, scales, jumps, values, delayed calls). Each
// returns a weak TweenHandle; the tween is owned by the TweenManager and takes its start value at its
// first run, in the next tween phase. Builders on a Transform target its GameObject and use the
// TweenManager of that object's engine. Durations are seconds of scaled time; angles are degrees.
#include <functional>
#include <glm/glm.hpp>

#include "engine/tween/TweenHandle.h"

namespace eng {

class Transform;
class TweenManager;

class Tweens {
public:
    // World position.
    static TweenHandle Move(Transform& t, const glm::vec3& end, float duration);
    // One axis of the world position; the other two are left to whatever else moves the object.
    static TweenHandle MoveX(Transform& t, float end, float duration);
    static TweenHandle MoveY(Transform& t, float end, float duration);
    static TweenHandle MoveZ(Transform& t, float end, float duration);
    static TweenHandle LocalMove(Transform& t, const glm::vec3& end, float duration);
    // Rotation to euler angles (the engine's convention), the shortest way round.
    static TweenHandle Rotate(Transform& t, const glm::vec3& endDegrees, float duration);
    static TweenHandle LocalRotate(Transform& t, const glm::vec3& endDegrees, float duration);
    // Local scale.
    static TweenHandle Scale(Transform& t, const glm::vec3& end, float duration);
    static TweenHandle Scale(Transform& t, float uniformEnd, float duration);
    // Jump to the world position `end`: x, z and the baseline of y follow the ease; on top of the
    // baseline, numJumps arcs of height jumpPower spread evenly over the duration (numJumps < 1: one).
    static TweenHandle Jump(Transform& t, const glm::vec3& end, float jumpPower, int numJumps,
                            float duration);

    // Any float or vec3 property (opacity, image fill, a speed ...): the start comes from getter at the
    // first run, setter receives every value. No target: give one with SetTarget when the setter
    // touches an object, so the tween dies with it.
    static TweenHandle To(TweenManager& m, std::function<float()> getter, std::function<void(float)> setter,
                          float end, float duration);
    static TweenHandle To(TweenManager& m, std::function<glm::vec3()> getter,
                          std::function<void(const glm::vec3&)> setter, const glm::vec3& end, float duration);
    // A value from `from` to `to`, handed to onValue on every advance.
    static TweenHandle Float(TweenManager& m, float from, float to, float duration,
                             std::function<void(float)> onValue);
    // Runs `action` once after `seconds` (as the tween's completion).
    static TweenHandle DelayedCall(TweenManager& m, float seconds, std::function<void()> action);
};

}  // namespace eng

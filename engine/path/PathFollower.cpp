#include "engine/path/PathFollower.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/path/WaypointPath.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace eng {

namespace {
glm::vec3 Along(const glm::vec3& a, const glm::vec3& b, float covered, float length) {
    return length > 0 ? a + (b - a) * (covered / length) : b;
}
// Bit for bit: a rotation written again must be exactly the one already there.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void PathFollower::setPath(WaypointPath* path) {
    Stop();
    path_ = Handle<WaypointPath>(path);
}

void PathFollower::Start() {
    if (onStart) StartMove();
}

void PathFollower::OnDestroy() { Stop(); }

void PathFollower::StartMove() {
    Stop();
    WaypointPath* p = path_.get();
    int n = p ? p->Count() : 0;
    if (n == 0) {
        Log::Warning("PathFollower on \"" + gameObject().name() + "\": no waypoints to follow");
        return;
    }
    int s = startPoint;
    if (s < 0 || s >= n) {
        s = std::clamp(s, 0, n - 1);
        Log::Warning("PathFollower on \"" + gameObject().name() + "\": startPoint " +
                     std::to_string(startPoint) + " is outside the path (0.." + std::to_string(n - 1) +
                     "), using " + std::to_string(s));
    }
    start_ = s;
    started_ = true;
    along_ = 0;
    if (moveToPath) {
        // The straight leg starts from wherever the object is when the movement first runs.
        approaching_ = true;
        approachCaptured_ = false;
    } else {
        approaching_ = false;
        from_ = s;
        to_ = s + dir_;
        transform().setPosition(p->Point(s));
        if (to_ >= 0 && to_ < n) Face(p->Point(to_) - p->Point(s));
    }
    Handle<PathFollower> self(this);
    move_ = engine()
                .tweens()
                .CreateDriven([self](float dt) {
                    PathFollower* f = self.get();
                    return f && f->Step(dt);
                })
                .SetTarget(gameObject());
}

void PathFollower::Stop() {
    move_.Kill();
    move_ = {};
}

void PathFollower::Pause() { move_.Pause(); }
void PathFollower::Resume() { move_.Play(); }

void PathFollower::ChangeSpeed(float unitsPerSecond) {
    if (unitsPerSecond < 0 || std::isnan(unitsPerSecond)) {
        Log::Warning("PathFollower on \"" + gameObject().name() + "\": speed " +
                     std::to_string(unitsPerSecond) + " is not allowed, using 0");
        unitsPerSecond = 0;
    }
    speed_ = unitsPerSecond;
}

void PathFollower::Reverse() {
    dir_ = -dir_;
    if (!move_.IsActive() || approaching_) return;
    WaypointPath* p = path_.get();
    int n = p ? p->Count() : 0;
    if (to_ >= 0 && to_ < n) {
        // Same segment, other way round: what was left to cover is now covered.
        float length = glm::distance(p->Point(from_), p->Point(to_));
        std::swap(from_, to_);
        along_ = std::max(0.0f, length - along_);
    } else {
        to_ = from_ + dir_;
        along_ = 0;
    }
}

int PathFollower::currentPoint() const {
    if (!started_) return startPoint;
    return approaching_ ? start_ : from_;
}

bool PathFollower::Step(float dt) {
    WaypointPath* p = path_.get();
    int n = p ? p->Count() : 0;
    if (n == 0) {
        Log::Warning("PathFollower on \"" + gameObject().name() + "\": its path is gone, stopping");
        move_ = {};
        return false;
    }
    from_ = std::clamp(from_, 0, n - 1);  // waypoints may have been removed meanwhile
    float remaining = speed_ * dt;
    const bool moving = remaining > 0;  // at speed 0 the object is left where it is
    if (approaching_) {
        if (!approachCaptured_) {
            approachFrom_ = transform().position();
            approachCaptured_ = true;
        }
        start_ = std::min(start_, n - 1);
        glm::vec3 target = p->Point(start_);
        float length = glm::distance(approachFrom_, target);
        if (along_ + remaining < length) {
            along_ += remaining;
            if (moving) {
                transform().setPosition(Along(approachFrom_, target, along_, length));
                Face(target - approachFrom_);
                HoldBody();
            }
            return true;
        }
        remaining -= length - along_;
        approaching_ = false;
        from_ = start_;
        to_ = start_ + dir_;
        along_ = 0;
        transform().setPosition(target);
    }
    glm::vec3 a, b;
    float length;
    for (;;) {
        if (to_ < 0 || to_ >= n) {
            EndReached();
            return false;
        }
        a = p->Point(from_);
        b = p->Point(to_);
        length = glm::distance(a, b);
        if (along_ + remaining < length) {
            along_ += remaining;
            break;
        }
        remaining -= length - along_;
        from_ = to_;
        to_ += dir_;
        along_ = 0;
    }
    if (moving) {
        transform().setPosition(Along(a, b, along_, length));
        Face(b - a);
        HoldBody();
    }
    return true;
}

void PathFollower::HoldBody() {
    // An object's components are only ever added to (they go with the object), so the body found stays
    // the answer until the list grows.
    const size_t count = gameObject().components().size();
    if (count != bodyLookedUpAt_) {
        body_ = gameObject().GetComponent<RigidBody>();
        bodyLookedUpAt_ = count;
    }
    if (body_) body_->HoldInPlace();
}

void PathFollower::EndReached() {
    transform().setPosition(path_->Point(from_));
    move_ = {};
    // Last: the handler may start a new movement.
    if (auto handler = OnPathEnd) handler();
}

void PathFollower::Face(const glm::vec3& direction) {
    if (lockRotationX && lockRotationY && lockRotationZ) return;
    // Along one segment every step faces the same way: when the direction, the locks and the rotation are
    // what they were after the last turn (nothing else turned the object since), the rotation it would write
    // is the one it has. Only for an object without a parent, whose rotation is its own.
    Transform& t = transform();
    const unsigned locks = (lockRotationX ? 1u : 0u) | (lockRotationY ? 2u : 0u) | (lockRotationZ ? 4u : 0u);
    const glm::quat now = t.localRotation();
    if (faced_ && !t.parent() && locks == facedLocks_ && SameBits(direction, facedDirection_) &&
        SameBits(now, facedRotation_))
        return;
    faced_ = false;
    float length = glm::length(direction);
    if (length < 1e-6f) return;
    glm::vec3 d = direction / length;
    float yaw = glm::degrees(std::atan2(d.x, d.z));
    // A positive x angle tips the forward axis down.
    float pitch = glm::degrees(std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)));
    glm::vec3 e(pitch, yaw, 0.0f);
    if (lockRotationX || lockRotationY || lockRotationZ) {
        glm::vec3 current = transform().eulerAngles();
        if (lockRotationX) e.x = current.x;
        if (lockRotationY) e.y = current.y;
        if (lockRotationZ) e.z = current.z;
    }
    t.setEulerAngles(e);
    faced_ = !t.parent();
    facedLocks_ = locks;
    facedDirection_ = direction;
    facedRotation_ = t.localRotation();
}

}  // namespace eng

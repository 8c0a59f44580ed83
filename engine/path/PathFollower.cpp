#include "engine/path/PathFollower.h"

#include <algorithm>
#include <cmath>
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
    for (;;) {
        if (to_ < 0 || to_ >= n) {
            EndReached();
            return false;
        }
        float length = glm::distance(p->Point(from_), p->Point(to_));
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
        glm::vec3 a = p->Point(from_), b = p->Point(to_);
        transform().setPosition(Along(a, b, along_, glm::distance(a, b)));
        Face(b - a);
        HoldBody();
    }
    return true;
}

void PathFollower::HoldBody() {
    if (RigidBody* body = gameObject().GetComponent<RigidBody>()) body->HoldInPlace();
}

void PathFollower::EndReached() {
    transform().setPosition(path_->Point(from_));
    move_ = {};
    // Last: the handler may start a new movement.
    if (auto handler = OnPathEnd) handler();
}

void PathFollower::Face(const glm::vec3& direction) {
    if (lockRotationX && lockRotationY && lockRotationZ) return;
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
    transform().setEulerAngles(e);
}

}  // namespace eng

#pragma once
// PathFollower: moves its object along a WaypointPath at a speed in units per second. A component; owned
// by its GameObject. It does not own the path (a weak reference). The movement runs as a tween in the
// tween phase of the frame, targeted at this object, so TweenManager::PauseTarget / PlayTarget /
// KillTarget on the object pause, resume or end the movement too. The follower writes the whole world
// position (y included: paths run on the ground) only on steps where it moves, and keeps moving while its
// object is hidden, like any tween.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenHandle.h"

namespace eng {

class RigidBody;
class WaypointPath;

class PathFollower : public Component {
public:
    // Settings, read by StartMove.
    int startPoint = 0;       // waypoint index the movement starts from (clamped to the path)
    bool moveToPath = false;  // travel in a straight line to the start waypoint first, instead of snapping
    bool onStart = false;     // StartMove by itself when the component starts
    // Axes of the facing rotation the follower must not touch; with all three locked it leaves the
    // rotation alone. Read every frame, so a change takes effect at once.
    bool lockRotationX = false;
    bool lockRotationY = false;
    bool lockRotationZ = false;
    // Runs once when the last waypoint (in the direction of travel) is reached; the movement has ended.
    std::function<void()> OnPathEnd;

    // Changing the path ends a running movement where it is; StartMove starts on the new one.
    void setPath(WaypointPath* path);
    WaypointPath* path() const { return path_.get(); }

    // Starts (or restarts) the movement from startPoint in the current direction. Without waypoints it
    // logs a warning and does nothing.
    void StartMove();
    // Ends the movement where it is.
    void Stop();
    void Pause();
    void Resume();
    // Units per second, used from the next movement step on (negative counts as 0).
    void ChangeSpeed(float unitsPerSecond);
    float speed() const { return speed_; }
    // Turns round where it is and travels the path backwards (or forwards again); before a start, sets
    // the direction StartMove uses. During the straight move to the start waypoint it reverses what
    // follows that move.
    void Reverse();
    bool reversed() const { return dir_ < 0; }

    // Index of the waypoint last passed in the direction of travel (the start waypoint while moving to it).
    int currentPoint() const;
    // Started, not ended, killed or paused.
    bool IsMoving() const { return move_.IsPlaying(); }
    // Moving, on the straight move to the start waypoint (moveToPath).
    bool IsApproaching() const { return approaching_ && IsMoving(); }

    void Start() override;
    void OnDestroy() override;

private:
    // One movement step; false once the movement is over.
    bool Step(float dt);
    void Face(const glm::vec3& direction);
    void EndReached();
    // The follower places its object every step: a body on it is held there, not simulated, meanwhile.
    void HoldBody();

    Handle<WaypointPath> path_;
    TweenHandle move_;
    float speed_ = 5.0f;
    int dir_ = 1;
    int start_ = 0;  // startPoint as clamped by the last StartMove
    int from_ = 0;   // current segment, in the direction of travel
    int to_ = 1;
    float along_ = 0;  // distance covered on the current segment (or on the move to the start)
    bool started_ = false;
    bool approaching_ = false;
    bool approachCaptured_ = false;
    glm::vec3 approachFrom_{0.0f};
    RigidBody* body_ = nullptr;         // the object's body, as found when it had this many components:
    size_t bodyLookedUpAt_ = SIZE_MAX;  // (SIZE_MAX: not looked for yet)
    bool faced_ = false;                // the last Face turned the object to facedRotation_
    unsigned facedLocks_ = 0;
    glm::vec3 facedDirection_{0.0f};
    glm::quat facedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace eng

#pragma once
// ProccessAxis: a racer's axis locks: which axes of its body are frozen, which rotation axes its path
// follower may not turn, and levelling of its rotation. SetRotation picks the locks for a vehicle.
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class PathFollower;
class RigidBody;
}  // namespace eng

namespace sb {

class ProccessAxis : public eng::Component {
public:
    static constexpr float kLevelTime = 0.1f;
    static constexpr float kFullLevelTime = 1.0f;

    eng::Handle<eng::RigidBody> body;
    eng::Handle<eng::PathFollower> follower;  // may be absent

    // Locks for VehicleId player after Oldplayer; checkfly: the racer is in the air. Ids above 9: nothing.
    void SetRotation(int player, int Oldplayer, bool checkfly);
    // The on-foot case: next frame (or after `time` s), level and lock; a racer coming from the air keeps
    // y and z free so that gravity still acts.
    eng::Routine LockHuman(int oldplayer, float time, bool checkfly);

    // Body constraints. The arguments are the literals "x", "y", "z"; each call replaces the frozen set.
    void UnLock();                            // nothing frozen
    void LockRotation(const std::string& x);  // that rotation axis ("z" for anything else), pos x
    void LockRotation(const std::string& x, const std::string& y);  // see the cases in the source
    void LockRotation(const std::string& x, const std::string& y, const std::string& z);  // everything
    void LockRotXYZPosX();
    void LockRotXYZPosXZ();
    void LockRotXYZPosXY();
    void LockRotation();  // position x, y, z; rotation free
    // Follower rotation locks (the body is left alone), except the last form, which freezes the body's
    // position x, y, z and leaves the follower alone.
    void LockRotationSM(const std::string& x);  // only with a follower: that axis ("z" for anything else)
    void LockRotationSM(const std::string& x, const std::string& y);
    void LockRotationSM(const std::string& x, const std::string& y, const std::string& z);  // x, y, z
    void LockRotationSM();
    // Levels over 1 s, then freezes every rotation axis and position x and z of the body, and the
    // follower's three rotation axes: for jumps of the wheeled and tracked vehicles.
    void LockFullRotation();
    // Tweens the racer's rotation to (0, 0, 0) over `time` s, Linear.
    void setRotation(float time);

private:
    void SetFollowerLock(bool x, bool y, bool z);
};

}  // namespace sb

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

    eng::Handle<eng::RigidBody> body;
    eng::Handle<eng::PathFollower> follower;  // may be absent

    // Locks for VehicleId player after Oldplayer; checkfly: the racer is in the air. Ids above 9: nothing.
    void SetRotation(int player, int Oldplayer, bool checkfly);
    // The on-foot case: next frame (or after `time` s), level and lock; a racer coming from the air keeps
    // y and z free so that gravity still acts.
    eng::Routine LockHuman(int oldplayer, float time, bool checkfly);

    // Body: frozen axes by the literals "x", "y", "z" (see the cases in the source).
    void LockRotation(const std::string& x, const std::string& y);
    void LockRotation(const std::string& x, const std::string& y, const std::string& z);
    // Follower: rotation axes it may not turn.
    void LockRotationSM(const std::string& x, const std::string& y);
    void LockRotationSM(const std::string& x, const std::string& y, const std::string& z);
    void LockRotXYZPosX();
    void LockRotXYZPosXY();
    // Tweens the racer's rotation to (0, 0, 0) over `time` s, Linear.
    void setRotation(float time);

private:
    void SetFollowerLock(bool x, bool y, bool z);
};

}  // namespace sb

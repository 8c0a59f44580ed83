/*
 * Turns a vehicle change into physics and path settings: the racer is tweened level, its body gets
 * a set of frozen axes, and its path follower is told which rotation axes to leave alone.
 * SetRotation picks the combination by vehicle id and hands the on-foot case to the LockHuman
 * routine, which acts later. Body locks go through Freeze, follower locks through SetFollowerLock;
 * both overwrite the previous state, so the last call wins.
 */
#include "game/player/ProccessAxis.h"

#include "engine/path/PathFollower.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/tween/Tweens.h"
#include "game/core/VehicleId.h"

namespace sb {

using C = eng::RigidbodyConstraints;

namespace {
// An empty handle makes this a no-op, so the callers need no check of their own.
void Freeze(const eng::Handle<eng::RigidBody>& body, C constraints) {
    if (eng::RigidBody* b = body.get()) b->setConstraints(constraints);
}
}  // namespace

void ProccessAxis::SetRotation(int player, int Oldplayer, bool checkfly) {
    if (!VehicleId::IsValid(player)) return;
    if (player == VehicleId::Human) {
        StartRoutine(LockHuman(Oldplayer, 0, checkfly));
        return;
    }
    setRotation(kLevelTime);
    switch (player) {
        case VehicleId::Helicopter:
            // Only position z stays free on the body, so physics cannot change the helicopter's
            // height. The follower keeps the locks it had.
            LockRotXYZPosXY();
            break;
        case VehicleId::Paragliding:
            LockRotationSM("x", "y", "z");
            LockRotation("x", "y", "z");
            break;
        case VehicleId::Cano:
        case VehicleId::Kayak:
            LockRotationSM("x", "y", "z");
            LockRotation("y", "z");
            break;
        default:  // the car, armoured car, bike, snow vehicle and drilling machine: wheels and tracks
            // The x axis is left out of both calls, so these vehicles can still pitch with the
            // slope.
            LockRotationSM("y", "z");
            LockRotation("y", "z");
            break;
    }
    setRotation(kLevelTime);
}

eng::Routine ProccessAxis::LockHuman(int oldplayer, float time, bool checkfly) {
    if (time > 0) {
        co_await eng::WaitForSeconds(time);
    } else {
        // A time of zero or less still waits one frame, so the locks land after the caller has
        // finished its own work.
        co_await eng::NextFrame();
    }
    setRotation(kLevelTime);
    if (checkfly || oldplayer == VehicleId::Helicopter || oldplayer == VehicleId::Paragliding) {
        // Position y stays free here so that the racer can fall; the other branch freezes the
        // whole body, height included.
        LockRotXYZPosX();
        LockRotationSM("x", "y", "z");
    } else {
        LockRotationSM("x", "y", "z");
        LockRotation("x", "y", "z");
    }
    setRotation(kLevelTime);
}

void ProccessAxis::UnLock() { Freeze(body, C::None); }

void ProccessAxis::LockRotation(const std::string& x) {
    const C rotation = x == "x" ? C::FreezeRotationX : x == "y" ? C::FreezeRotationY : C::FreezeRotationZ;
    Freeze(body, rotation | C::FreezePositionX);
}

void ProccessAxis::LockRotation(const std::string& x, const std::string& y) {
    const bool anyY = x == "y" || y == "y";
    const bool anyX = x == "x" || y == "x";
    // The pair works in either order. For example, "y" with "z" fails this test and freezes
    // rotation y and z, leaving x free.
    if (anyY && anyX) {
        Freeze(body, C::FreezeRotationX | C::FreezeRotationY | C::FreezePositionX);
    } else if (anyY) {
        Freeze(body, C::FreezeRotationY | C::FreezeRotationZ | C::FreezePositionX);
    } else {
        Freeze(body, C::FreezeRotationX | C::FreezeRotationZ | C::FreezePositionX);
    }
}

void ProccessAxis::LockRotation(const std::string&, const std::string&, const std::string&) {
    Freeze(body, C::FreezeAll);
}

void ProccessAxis::LockRotation() { Freeze(body, C::FreezePosition); }

void ProccessAxis::LockRotationSM(const std::string& x) {
    if (!follower.get()) return;
    SetFollowerLock(x == "x", x == "y", x != "x" && x != "y");
}

void ProccessAxis::LockRotationSM(const std::string& x, const std::string& y) {
    const bool anyY = x == "y" || y == "y";
    const bool anyX = x == "x" || y == "x";
    if (anyY && !anyX) {
        SetFollowerLock(false, true, true);
    } else if (!anyY) {
        // Any pair without "y" ends here, so "x" with "z" leaves only y free for the follower to
        // steer.
        SetFollowerLock(true, false, true);
    }
    // "x" with "y" is never asked for; it leaves the lock as it is.
}

void ProccessAxis::LockRotationSM(const std::string&, const std::string&, const std::string&) {
    SetFollowerLock(true, true, true);
}

// Despite its name this form freezes the body's position and leaves the follower as it is.
void ProccessAxis::LockRotationSM() { Freeze(body, C::FreezePosition); }

void ProccessAxis::LockFullRotation() {
    setRotation(kFullLevelTime);
    // The freeze applies at once, while the levelling tween is still running; position y is the
    // one axis left free.
    Freeze(body, C::FreezeRotation | C::FreezePositionX | C::FreezePositionZ);
    SetFollowerLock(true, true, true);
}

void ProccessAxis::LockRotXYZPosX() { Freeze(body, C::FreezeRotation | C::FreezePositionX); }

void ProccessAxis::LockRotXYZPosXZ() {
    Freeze(body, C::FreezeRotation | C::FreezePositionX | C::FreezePositionZ);
}

void ProccessAxis::LockRotXYZPosXY() {
    Freeze(body, C::FreezeRotation | C::FreezePositionX | C::FreezePositionY);
}

void ProccessAxis::setRotation(float time) {
    eng::Tweens::Rotate(transform(), glm::vec3(0.0f), time).SetEase(eng::Ease::Linear);
}

void ProccessAxis::SetFollowerLock(bool x, bool y, bool z) {
    // Without a follower nothing is stored, so a lock asked for then is not applied later.
    if (eng::PathFollower* f = follower.get()) {
        f->lockRotationX = x;
        f->lockRotationY = y;
        f->lockRotationZ = z;
    }
}

}  // namespace sb

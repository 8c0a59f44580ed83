/*
 * Turns the saved vehicle and topography into a speed, and puts the racer back on its waypoint
 * path. A failed base lookup is logged and gives 0, which MoveToNextPoint treats as a refusal. An
 * accepted rejoin starts two routines: one restarts the follower at the end of the frame, the
 * other holds IsMove for a second and then retries a request refused meanwhile. The restarts_
 * counter links them to DropRestart, which outdates a pending restart by raising it.
 */
#include "game/vehicles/GetSpeed.h"

#include <cctype>
#include <glm/glm.hpp>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/core/VehicleId.h"
#include "game/economy/STO_InforVehiclePlayer.h"
#include "game/economy/UpdateVehicle.h"
#include "game/vehicles/InforPlayer.h"

namespace sb {

int GetSpeed::BaseSpeed(int vehicle, int topography) const {
    const sb::InforPlayer* info = InforPlayer.get();
    if (!info) {
        eng::Log::Error("GetSpeed on \"" + gameObject().name() + "\": no speed table (field InforPlayer)");
        return 0;
    }
    const auto& speeds = info->Speeds(vehicle);
    if (topography < 0 || topography >= static_cast<int>(speeds.size())) {
        eng::Log::Error("GetSpeed: topography " + std::to_string(topography) + " has no speed for vehicle " +
                        std::to_string(vehicle) + " (" + std::to_string(speeds.size()) + " entries)");
        return 0;
    }
    return speeds[static_cast<size_t>(topography)].speed;
}

int GetSpeed::UpgradeLevel(int vehicle) const {
    if (!STO || vehicle < 0 || vehicle >= static_cast<int>(STO->dataVehicle.size())) return 0;
    return STO->dataVehicle[static_cast<size_t>(vehicle)];
}

float GetSpeed::UpgradeFactor(int vehicle) const {
    // The two STO pointers must be the same object, so the screen answers only for the levels this
    // component reads itself.
    if (const UpdateVehicle* offers = UpdateVehicle::ins; offers && STO && offers->STO == STO)
        return offers->GetSpeed(vehicle);
    return static_cast<float>(UpgradeLevel(vehicle)) / 10.0f;
}

int GetSpeed::GetSpeedVeheicle() const { return GetSpeedVeheicle(Pref::GetNewVehicle()); }

int GetSpeed::GetSpeedVeheicle(int NewVehicle) const {
    if (!VehicleId::IsValid(NewVehicle)) return 0;
    const int b = BaseSpeed(NewVehicle, Pref::GetTopographicPref());
    const float f = UpgradeFactor(NewVehicle);
    // Base 15 at level 3 has factor 0.3: the bonus 4.5 is cut to 4 and the speed is 19.
    const float bonus = static_cast<float>(b) * f;  // single precision, truncated toward zero
    return b + static_cast<int>(bonus);
}

// The base comes from the human and the factor from the helicopter. Base 15 with factor 0.3 gives
// about 19.5, where the integer lookup would give 19.
float GetSpeed::getSpeedVehicle(int path) const {
    const float b = static_cast<float>(BaseSpeed(VehicleId::Human, path));
    return b + b * UpgradeFactor(VehicleId::Helicopter);
}

eng::GameObject* GetSpeed::NextPointPos(int layer) const {
    const glm::vec3 me = transform().position();
    eng::GameObject* best = nullptr;
    // Starting at the limit lets one comparison serve both rules: a marker found by the wider
    // search but 100 or more away can never win, and of two equally near the first found stays.
    float bestDistance = kMaxMarkerDistance;
    for (eng::BoxCollider* c :
         engine().physics().OverlapSphere(me, kSearchRadius, static_cast<uint32_t>(layer))) {
        eng::GameObject& marker = c->gameObject();
        const glm::vec3 p = marker.transform().position();
        if (!(p.z > me.z + kMinAhead) || marker.name().rfind(Const::W, 0) != 0) continue;
        const float d = glm::distance(p, me);
        if (d < bestDistance) {
            best = &marker;
            bestDistance = d;
        }
    }
    return best;
}

int GetSpeed::NextPointIndex(const eng::GameObject& target) const {
    const std::string& name = target.name();
    const size_t dot = name.find('.');
    // Takes what lies between the first character and the first dot; a name with no dot, or with
    // the dot in front, gives an empty string and fails below.
    std::string digits = dot == std::string::npos || dot < 1 ? std::string() : name.substr(1, dot - 1);
    // At most eight digits pass, so the index stays below 100000000 and std::stoi cannot overflow
    // an int.
    bool ok = !digits.empty() && digits.size() < 9;
    for (char ch : digits) ok = ok && std::isdigit(static_cast<unsigned char>(ch));
    if (!ok) {
        eng::Log::Error("waypoint marker \"" + name + "\": expected \"W<index>.<name>\"");
        return -1;
    }
    return std::stoi(digits);
}

bool GetSpeed::MoveToNextPoint(int layer, std::function<void()> ac) {
    // Done before the checks, so a refused call also leaves the body non-kinematic.
    if (eng::RigidBody* body = rb.get()) body->setIsKinematic(false);
    eng::GameObject* target = NextPointPos(layer);
    if (GetSpeedVeheicle() < 1 || !target || Pref::GetNewVehicle() == VehicleId::Helicopter) return false;
    if (IsMove) {
        // The request is kept for ClearMoveAfter to retry; a later refused one replaces its layer
        // and callback.
        refused_ = true;
        refusedLayer_ = layer;
        refusedAc_ = std::move(ac);
        return false;
    }
    refused_ = false;
    refusedAc_ = nullptr;
    const int index = NextPointIndex(*target);
    if (index < 0) return false;  // a malformed marker name: no restart
    IsMove = true;
    eng::Log::Info("Run");
    CurrentPoint = index;
    StartRoutine(ClearMoveAfter(1.0f));
    // Raising the counter gives this restart its own number and outdates one still waiting for the
    // end of its frame.
    StartRoutine(RestartAtEndOfFrame(++restarts_, std::move(ac)));
    return true;
}

void GetSpeed::DropRestart() {
    // IsMove stays as it is, so a new request within the same second is still held back.
    ++restarts_;
    refused_ = false;
    refusedAc_ = nullptr;
}

eng::Routine GetSpeed::ClearMoveAfter(float seconds) {
    co_await eng::WaitForSeconds(seconds);
    IsMove = false;
    // A refused restart waits (a jump may still be coming down) until the racer stands still, for a while.
    for (double waited = 0; refused_ && waited < kRefusedWait; waited += engine().time().deltaTime()) {
        // Neither on its path nor in a jump or a glide: the refused restart is the racer's only way on.
        if (!engine().tweens().IsTweening(gameObject(), true)) {
            // The callback is moved out and the refusal cleared before the retry, because
            // MoveToNextPoint writes the same fields. IsMove is already false here, so the retry
            // is not held back by the block that refused it.
            std::function<void()> ac = std::move(refusedAc_);
            refused_ = false;
            refusedAc_ = nullptr;
            eng::Log::Info("recovery: player rejoin retried after a refused one at z " +
                           std::to_string(static_cast<int>(transform().position().z)));
            MoveToNextPoint(refusedLayer_, std::move(ac));
            co_return;
        }
        co_await eng::NextFrame();
    }
    // Reached when nothing is waiting or the wait has run out; a request that old is given up.
    refused_ = false;
    refusedAc_ = nullptr;
}

eng::Routine GetSpeed::RestartAtEndOfFrame(int restart, std::function<void()> ac) {
    co_await eng::EndOfFrame();
    if (restart != restarts_) co_return;  // dropped meanwhile
    if (eng::PathFollower* f = sm.get()) {
        f->moveToPath = true;
        // CurrentPoint is read now, not when the restart was asked for, and must be set before
        // StartMove.
        f->startPoint = CurrentPoint;
        f->StartMove();
    } else {
        eng::Log::Error("GetSpeed on \"" + gameObject().name() + "\": no path follower (field sm)");
    }
    if (ac) ac();
}

}  // namespace sb

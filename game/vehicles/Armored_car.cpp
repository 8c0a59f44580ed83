/*
 * Turns the zones the armoured car meets, and a transformation into it, into jumps, waits and
 * speeds on the shared MoveController and SetSpeed. A section zone saves its topography before the
 * speed is looked up. SetLine raises checkCar, which ProccessArmored_Car tests later to decide
 * whether the racer rejoins the path on a road.
 */
#include "game/vehicles/Armored_car.h"

#include "engine/scene/GameObject.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/core/Terrain.h"
#include "game/player/MoveController.h"
#include "game/player/ProccessAxis.h"
#include "game/vehicles/Car.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

void Armored_car::SetWayPoint(eng::GameObject& other) {
    const auto id = ZoneL(other);
    // A zone whose name gives no topography leaves the saved one and the speed as they were.
    if (!id) return;
    MoveController* m = Player();
    ::sb::SetSpeed* s = Speed();
    if (!m || !s) return;
    Pref::SetTopographicPref(*id);
    if (*id == Terrain::Ramp) {
        AddForceForCar(kRampJump);
    } else if (Car::BlockedOnEntry(*id)) {
        m->SetCheckCarMove(true, kBlockRejoin);
    }
    // Also after a jump or a block: the looked-up speed of the new section.
    s->SetSpeedNow(m->GetSpeedVeheicle());
}

void Armored_car::AddForceForCar(const glm::vec3& a) {
    if (MoveController* m = Player()) m->StartParading(a, kFlyFlagAfter, kJumpPower, 0, kJumpTime, {});
}

void Armored_car::SetLine(eng::GameObject& other) {
    if (!EndsWith(other.name(), '1')) return;
    if (MoveController* m = Player()) m->checkCar = true;
    if (::sb::ProccessAxis* a = Axis()) a->LockRotation("y", "z");
}

void Armored_car::SetRespawn(eng::GameObject& other) {
    AddForceForCar(kRespawnJump);
    other.setTag(Const::None);  // works once
}

void Armored_car::SetRock(eng::GameObject&) {
    MoveController* m = Player();
    ::sb::SetSpeed* s = Speed();
    if (!m || !s) return;
    s->SetSpeedNow(0);
    m->isRock = true;
}

void Armored_car::ProccessArmored_Car(int path) {
    MoveController* m = Player();
    ::sb::SetSpeed* s = Speed();
    if (!m || !s) return;
    const int t = path;
    // Without checkCar the racer was not held, so a road needs no rejoin and goes straight to the
    // speed below.
    if (m->checkCar && t == Terrain::Road) {
        if (::sb::ProccessAxis* a = Axis()) a->LockRotation("y", "z");
        m->SetCheckCarMove(false, kBlockRejoin);
    } else if (Car::BlockedAtTransformation(t)) {
        m->SetCheckCarMove(true, kBlockRejoin);
        s->SetSpeedNow(0);
        // Leaving here keeps the speed at 0; falling through would overwrite it with the looked-up
        // speed.
        return;
    }
    s->SetSpeedNow(m->GetSpeedVeheicle());
}

}  // namespace sb

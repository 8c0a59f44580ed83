// Bots: the vehicle choice: the draw, the wait before the change, the start of the change and the progress
// check that draws again when the bot stops making progress.
#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"
#include "game/bots/Bots.h"
#include "game/core/Const.h"
#include "game/core/Terrain.h"
#include "game/core/VehicleId.h"
#include "game/player/Vehicle.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

namespace {

// Sections where a change does not dip the speed first.
constexpr Terrain::Set kKeepsPace{Terrain::Stairs, Terrain::Chasm, Terrain::Cliff, Terrain::Stones,
                                  Terrain::Trail,  Terrain::Wall,  Terrain::Sea};

}  // namespace

void Bots::ProccessBot(int idTopo) {
    failedHere_.clear();
    // A vehicle that cannot move on this section has failed here already.
    if (GetSpeedVeheicle() <= 0) failedHere_.push_back(idVehicle);
    if (!Terrain::IsHelicopterOnly(idTopo) && KeepsVehicleHere()) {
        // Every other vehicle of the pool would stand here: the bot goes on as it is (else it would stand
        // in one for the progress check to notice, section after section).
        lastChoiceAt_ = engine().time().time();
        StopAllRoutines();
        return;
    }
    StartChoice(idTopo);
}

void Bots::LeaveOutStanding() {
    // A rock in front stops every vehicle but the drilling machine, whatever its speed on the section.
    const bool rock = RockAhead();
    for (int v : ListVehicle)
        if ((SpeedOn(v, idPath) <= 0 || (rock && v != VehicleId::Drilling)) && !FailedHere(v))
            failedHere_.push_back(v);
}

void Bots::FailHere() {
    if (!FailedHere(idVehicle)) failedHere_.push_back(idVehicle);
    LeaveOutStanding();
}

bool Bots::KeepsVehicleHere() const {
    // The runner and the wheeled vehicles only: a boat must leave the water it has crossed, the helicopter
    // its flight, and a rock stops the vehicle whatever its speed.
    if (isRock || VehicleId::IsBoat(idVehicle) || idVehicle == VehicleId::Helicopter) return false;
    if (GetSpeedVeheicle() <= 0) return false;
    bool other = false;
    for (int v : ListVehicle) {
        if (v == idVehicle) continue;
        if (SpeedOn(v, idPath) > 0) return false;
        other = true;
    }
    return other;
}

void Bots::StartChoice(int idTopo) {
    lastChoiceAt_ = engine().time().time();
    StopAllRoutines();
    const int chosen = Terrain::IsHelicopterOnly(idTopo) ? VehicleId::Helicopter : RandomVehicle(ListVehicle);
    // A pool with nothing but the current vehicle: the bot keeps it until its next choice.
    if (chosen < 0) return;
    StartRoutine(ChangeVehicleBot(chosen, idPath));
}

bool Bots::FailedHere(int vehicle) const {
    for (int v : failedHere_)
        if (v == vehicle) return true;
    return false;
}

int Bots::RandomVehicle(const std::vector<int>& a) const {
    bool other = false, untried = false;
    for (int v : a) {
        other = other || v != idVehicle;
        untried = untried || (v != idVehicle && !FailedHere(v));
    }
    if (!other) return -1;
    // A vehicle that has just stood where the bot stands would stand there again: while another is left,
    // it is not drawn (else a blocked bot could keep swapping between two vehicles that cannot go on).
    for (;;) {
        const int v = a[static_cast<size_t>(Const::RandomInt2(0, static_cast<int>(a.size())))];
        if (v != idVehicle && (!untried || !FailedHere(v))) return v;
    }
}

eng::Routine Bots::ChangeVehicleBot(int idPlay, int path) {
    if (idPlay == idVehicle) co_await eng::NextFrame();
    const float wait = idVehicle == VehicleId::Helicopter ? Const::RandomInt(kHeliChoiceMin, kHeliChoiceMax)
                                                          : Const::RandomInt(kChoiceMin, kChoiceMax);
    co_await eng::WaitForSeconds(wait);
    ProccessMove(idPlay, path);
}

void Bots::ProccessMove(int player, int path) {
    setRotation();
    if (GetSpeedVeheicle() != 0 && !kKeepsPace.Has(idPath) && player != VehicleId::Helicopter &&
        !VehicleId::IsBoat(player))
        if (::sb::SetSpeed* s = setSpeed.get()) s->SetSpeedBot(kDipSpeed);
    Proccess(player);
    // A runner climbing a cliff gains little z, so its change on a cliff is not checked; any other vehicle
    // stands at a cliff and is checked, or a draw that cannot climb would stand there for good.
    const bool climbing = path == Terrain::Cliff && player == VehicleId::Human;
    if (player != VehicleId::Helicopter && !climbing && !IsPauseGame) StartRoutine(CheckMove(path));
}

void Bots::Proccess(int player) {
    checkConvert = true;
    Delta = player;
    if (Vehicle* v = VehicleAt(idVehicle)) v->SetAnimation(1);
}

float Bots::CheckDistance() const {
    // A vehicle that is slow here (the runner wading a sea) but the fastest of the pool makes progress at
    // its own pace: it is held to half of what its speed covers in the window, never to more than the
    // fixed distance. Where the pool has a faster one, the fixed distance stands, so the bot changes.
    const int speed = GetSpeedVeheicle();
    if (speed <= 0) return kCheckDistance;
    for (int v : ListVehicle)
        if (SpeedOn(v, idPath) > speed) return kCheckDistance;
    return std::min(kCheckDistance, kCheckShare * static_cast<float>(speed) * kCheckWindow);
}

eng::Routine Bots::CheckMove(int path) {
    co_await eng::WaitForSeconds(kCheckWait);
    const float from = transform().position().z;
    co_await eng::WaitForSeconds(kCheckWindow);
    if (transform().position().z - from < CheckDistance()) {
        FailHere();
        StartChoice(path);
    }
}

}  // namespace sb

// Bots: the contacts of its root body: the finish, lakes, walls and landing lines.
#include <optional>
#include <string>

#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenHandle.h"
#include "game/bots/Bots.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/core/Terrain.h"
#include "game/core/VehicleId.h"
#include "game/core/ZoneNames.h"
#include "game/player/ProccessAxis.h"

namespace sb {

void Bots::OnTriggerEnter(eng::GameObject& other) {
    if (other.CompareTag(Const::Win)) {
        Finish();
    } else if (other.CompareTag(Const::Lake)) {
        PosCano = other.transform().position();
    } else if (other.CompareTag(Const::wall)) {
        if (idVehicle == VehicleId::Helicopter && !ColliderWall) StartRoutine(FlyHelicopter(other, 2, 0.0f));
    }
}

void Bots::OnTriggerExit(eng::GameObject& other) {
    if (other.CompareTag(Const::wall)) ColliderWall = false;
    if (other.CompareTag(Const::Lake)) PosCano = glm::vec3(0.0f);
}

void Bots::OnCollisionEnter(eng::GameObject& other) {
    if (!other.CompareTag(Const::line)) return;
    if (checkFly && !checkColliderLine) {
        Landing(other);
    } else {
        HelicopterLanding();
    }
}

void Bots::Finish() {
    StopAllRoutines();
    IsPauseGame = true;
    ProccessMove(VehicleId::Human, Terrain::Road);
    Pref::SetCountWin();
    const int place = Pref::GetCountWin();
    Pref::SetWin(place, idBot);
}

void Bots::Landing(eng::GameObject& line) {
    const std::optional<int> topography = ZoneNames::TwoDigitsAfter(line.name(), Const::P[0]);
    if (!topography) {
        eng::Log::Error("Bots " + std::to_string(idBot) + ": landing line \"" + line.name() +
                        "\" has no two digits after its \"P\"");
        return;
    }
    SetTopographics(*topography);
    SetPathManager(0, false, false, false);
    MoveToNextPoint();
    checkFly = false;
    if (::sb::ProccessAxis* axis = ProccessAxis.get()) axis->SetRotation(idVehicle, oldVehicle, false);
}

void Bots::HelicopterLanding() {
    if (oldVehicle != VehicleId::Helicopter || !checkColliderLine || VehicleId::IsBoat(idVehicle)) return;
    TweenMove.Pause();
    EndGlide();
    SetKinematic(false);
    Invoke(Const::MoveToNextPoint, 0.1f);
    checkFly = false;
    checkColliderLine = false;
}

}  // namespace sb

/*
 * Routes trigger zones by tag to waypoint, balloon and rock handlers. A waypoint stops the path
 * follower, stores the topography and, on water, hands the racer to the controller's MoveCanoUp. A
 * rock sets the controller's isRock and pauses the lake mover. ProccessKaya later reads the stored
 * topography back to decide whether to call SetCheckCarMove.
 */
#include "game/vehicles/ThuyenPhong.h"

#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/core/Terrain.h"
#include "game/player/MoveController.h"
#include "game/race/EffectsManager.h"
#include "game/vehicles/Cano.h"
#include "game/vehicles/MoveCano.h"
#include "game/vehicles/SetSpeed.h"
#include "game/vehicles/VehicleComponent.h"

namespace sb {

void ThuyenPhong::Fill() {
    // Filled once, by Start or by the first zone, whichever comes first; later calls return here.
    if (!Action.empty()) return;
    Action[Const::WayPoint] = [this](eng::GameObject& o) { SetWaypoint(o); };
    Action[Const::balloon] = [this](eng::GameObject& o) { SetBallon(o); };
    Action[Const::Rock] = [this](eng::GameObject& o) { SetRock(o); };
}

void ThuyenPhong::Start() { Fill(); }

void ThuyenPhong::OnTriggerEnter(eng::GameObject& other) {
    Fill();  // a model shown during a frame can hear a zone before its Start
    // Zones the controller reports as behind are ignored. Without a controller this test is
    // skipped and the zone is handled.
    if (const MoveController* m = Player.get(); m && m->ZoneBehind(other)) return;
    auto it = Action.find(other.tag());
    if (it == Action.end()) return;
    // A copy, so the running handler stays valid even if the table changes during the call.
    auto handler = it->second;
    handler(other);
}

void ThuyenPhong::SetWaypoint(eng::GameObject& other) {
    const auto id = VehicleComponent::TopographyL(other.name());
    // A name without a valid number leaves idPath, the speed and the stored topography as they
    // were.
    if (!id) {
        eng::Log::Error(gameObject().name() + ": " + VehicleComponent::NumberError(other.name(), 'L'));
        return;
    }
    idPath = *id;
    if (::sb::SetSpeed* s = SetSpeed.get()) s->SetSpeedNow(0);  // also cancels the player's speed tweens
    // Stored before MoveCanoUp is called, so a read of the preference from there on gives this
    // zone's id.
    Pref::SetTopographicPref(idPath);
    if (Terrain::IsWater(idPath))
        if (MoveController* m = Player.get()) m->MoveCanoUp();
}

void ThuyenPhong::SetBallon(eng::GameObject& other) {
    MoveController* m = Player.get();
    // The burst is placed at the controller's racer, or at this object when there is no
    // controller.
    const glm::vec3 at = (m ? m->transform() : transform()).position() + kBurstOffset;
    if (EffectsManager* e = EffectsManager::instance) e->CreateEffect(0, at);
    if (AudioManager* a = AudioManager::instance) a->Sfx(a->canoe, 1.0f);
    other.SetActive(false);
}

void ThuyenPhong::SetRock(eng::GameObject&) {
    if (MoveController* m = Player.get()) m->isRock = true;
    // The kayak stops where it is on the lake.
    if (::sb::MoveCano* c = MoveCano.get()) c->PauseMoveCano();
}

void ThuyenPhong::ProccessKaya() {
    // Works from the stored preference, not idPath, so it does not depend on this component having
    // met the zone itself.
    if (!Cano::BlockedAtTransformation(Pref::GetTopographicPref())) return;
    if (MoveController* m = Player.get()) m->SetCheckCarMove(true, 1.1f);
}

}  // namespace sb

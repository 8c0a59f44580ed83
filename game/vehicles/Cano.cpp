/*
 * Handles the canoe's zones and the transformation into it. A section zone stops the follower,
 * saves its topography and, on water, calls the controller's launch; a balloon gives an effect and
 * a sound and is switched off. ProccessCano reads the saved topography back and makes the racer
 * wait on sections the canoe cannot pass.
 */
#include "game/vehicles/Cano.h"

#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/core/Terrain.h"
#include "game/player/MoveController.h"
#include "game/race/EffectsManager.h"
#include "game/vehicles/SetSpeed.h"
#include "game/vehicles/VehicleComponent.h"

namespace sb {

bool Cano::BlockedAtTransformation(int id) {
    return id == Terrain::Stairs || id == Terrain::Stones || id == Terrain::Trail || id == Terrain::Wall;
}

void Cano::OnTriggerEnter(eng::GameObject& other) {
    MoveController* m = Player.get();
    // A zone the controller reports as behind is dropped before its tag is read; with no
    // controller this check is skipped.
    if (m && m->ZoneBehind(other)) return;
    if (other.CompareTag(Const::WayPoint)) {
        const auto id = VehicleComponent::TopographyL(other.name());
        if (!id) {
            eng::Log::Error(gameObject().name() + ": " + VehicleComponent::NumberError(other.name(), 'L'));
            return;
        }
        idPath = *id;
        // The follower stands still; a player speed tween still running is left alone.
        if (::sb::SetSpeed* s = SetSpeed.get()) s->SetSpeedBotNow(0);
        Pref::SetTopographicPref(idPath);
        if (Terrain::IsWater(idPath) && m) m->MoveCanoUp();
    } else if (other.CompareTag(Const::balloon)) {
        // With no controller the burst is placed from the canoe's own position instead.
        const glm::vec3 at = (m ? m->transform() : transform()).position() + kBurstOffset;
        if (EffectsManager* e = EffectsManager::instance) e->CreateEffect(0, at);
        if (AudioManager* a = AudioManager::instance) a->Sfx(a->canoe, 1.0f);
        other.SetActive(false);
    }
    // Rocks and every other tag: nothing.
}

void Cano::ProccessCano() {
    if (!BlockedAtTransformation(Pref::GetTopographicPref())) return;
    if (MoveController* m = Player.get()) m->SetCheckCarMove(true, kBlockRejoin);
}

}  // namespace sb

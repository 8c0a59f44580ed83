/*
 * Toggles both trail objects, skipping empty handles, and passes the stored topography to the
 * inherited ground handling.
 */
#include "game/vehicles/TruotTuyet.h"

#include "engine/scene/GameObject.h"
#include "game/core/Pref.h"

namespace sb {

void TruotTuyet::SetTrails(bool status) {
    for (const auto& t : trails)
        if (eng::GameObject* o = t.get()) o->SetActive(status);
}

void TruotTuyet::ProccessSnow() { ProccessGround(Pref::GetTopographicPref()); }

}  // namespace sb

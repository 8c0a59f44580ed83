/*
 * Hands the saved topography to the shared transformation handling and switches the trail object
 * if one is set.
 */
#include "game/vehicles/Bike.h"

#include "engine/scene/GameObject.h"
#include "game/core/Pref.h"

namespace sb {

void Bike::SetTrails(bool status) {
    if (eng::GameObject* t = trail.get()) t->SetActive(status);
}

void Bike::ProccessBike() { ProccessGround(Pref::GetTopographicPref()); }

}  // namespace sb

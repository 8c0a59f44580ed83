/*
 * Starts the shared transformation handling with the saved topography.
 */
#include "game/vehicles/DrillingEnginer.h"

#include "game/core/Pref.h"

namespace sb {

void DrillingEnginer::ProccessDrilling() { ProccessGround(Pref::GetTopographicPref()); }

}  // namespace sb

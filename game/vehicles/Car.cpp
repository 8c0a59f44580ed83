/*
 * Runs the shared transformation handling on the saved topography, as a coroutine that awaits
 * nothing.
 */
#include "game/vehicles/Car.h"

#include "game/core/Pref.h"

namespace sb {

eng::Routine Car::ProccessCar() {
    ProccessGround(Pref::GetTopographicPref());
    co_return;
}

}  // namespace sb

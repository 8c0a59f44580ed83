#include "game/bots/Bots.h"

#include "engine/app/Log.h"
#include "engine/path/PathFollower.h"
#include "game/player/Vehicle.h"
#include "game/vehicles/InforPlayer.h"

namespace sb {

void Bots::Continute() {
    IsStartGame = true;
    eng::PathFollower* f = sm.get();
    if (f) f->ChangeSpeed(kStartSpeed);
    if (Vehicle* v = vehicles[0].get()) v->SetAnimation(0);
    if (f) f->Resume();
}

int Bots::GetSpeedVeheicle() const {
    const InforPlayer* info = InforPlayer::Instance;
    if (!info || idVehicle < 0 || idVehicle > 9) return 0;
    const auto& speeds = info->Speeds(idVehicle);
    if (idPath < 0 || idPath >= static_cast<int>(speeds.size())) {
        eng::Log::Error("bot " + std::to_string(idBot) + ": topography " + std::to_string(idPath) +
                        " has no speed for vehicle " + std::to_string(idVehicle));
        return 0;
    }
    return speeds[static_cast<size_t>(idPath)].speed;
}

}  // namespace sb

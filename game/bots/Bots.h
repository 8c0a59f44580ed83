#pragma once
// Bots: a rival racer's controller. For now it holds the bot's follower, models and speed state and starts
// the bot when the race starts; its path set-up, rejoining and contacts come with the bot's own code.
#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class PathFollower;
}

namespace sb {

class SetSpeed;
class Vehicle;

class Bots : public eng::Component {
public:
    static constexpr float kStartSpeed = 20.0f;

    eng::Handle<eng::PathFollower> sm;
    std::array<eng::Handle<Vehicle>, 10> vehicles;  // by VehicleId
    int idVehicle = 0;                              // current vehicle
    int idBot = 0;                                  // 1, 2 or 3
    int idPath = 0;                                 // current topography
    bool IsStartGame = false;                       // the race has started for this bot
    eng::Handle<::sb::SetSpeed> setSpeed;

    // Race start: follower at speed 20, running pose, follower resumed.
    void Continute();
    // Base speed of idVehicle on idPath (no upgrade bonus); 0 for an unknown vehicle.
    int GetSpeedVeheicle() const;
    int GetIdBot() const { return idBot; }
    bool GetStartGame() const { return IsStartGame; }
};

}  // namespace sb

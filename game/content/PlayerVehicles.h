#pragma once
// PlayerVehicles: puts the vehicle components on the ten models of the player's racer (one per model, in
// VehicleId order) with their references, the wheels on the car, the armoured car and the bike, and the
// trails of the bike and the snow vehicle. The objects belong to the scene.
namespace sb {

class MoveController;

class PlayerVehicles {
public:
    // Needs the racer's models, speed changer, axis locks, lake mover and glide mover in place.
    static void Attach(MoveController& controller);
};

}  // namespace sb

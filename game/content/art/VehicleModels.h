#pragma once
// VehicleModels: the look of the ten vehicle models (VehicleId 0..9), built from simple shapes, each with
// its own silhouette: a runner, a car, a helicopter, a paraglider, a canoe, an armoured car, a motorbike, a
// snowmobile, a kayak and a drilling machine. The player's models wear the vehicles' own bright colours
// and a blue rider with a yellow cap; a bot's wear its team colour (bot 1 pink, 2 purple, 3 orange, read
// from the last digit of the racer's name). The shapes belong to the scene, under the model's root.
#include <glm/glm.hpp>

namespace eng {
class Scene;
class Transform;
}  // namespace eng

namespace sb {

// Builds under `modelRoot` a "Pose" child holding the shapes (its "Body" part casts the racer's blob
// shadow), a hidden "Puff" of smoke and a ModelPose that shows the root's Animator pose on them.
// Unknown ids build nothing.
void BuildVehicleModel(eng::Scene& scene, eng::Transform& modelRoot, int vehicleId, bool isPlayer);

class VehicleModels {
public:
    // The main colour of a vehicle for the player, and a bot's team colour (bot 1..3).
    static glm::vec4 PlayerColor(int vehicleId);
    static glm::vec4 BotColor(int botNumber);
};

}  // namespace sb

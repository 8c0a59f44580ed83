#pragma once
// PlayerRacer: builds the player's racer for the race scene: the body, collider, path follower, engine
// sound, controller, speed lookup and changes, axis locks, and the ten vehicle models (a Vehicle and an
// Animator each, in VehicleId order, only the runner shown). The objects belong to the scene.
#include <memory>

namespace eng {
class AnimatorController;
class Scene;
}  // namespace eng

namespace sb {

class InforPlayer;
class MoveController;
struct STO_InforVehiclePlayer;

class PlayerRacer {
public:
    // Collider sizes: on foot, and every other vehicle.
    static constexpr float kWidth = 2.469063f;
    static constexpr float kHeight = 4.0791173f;
    static constexpr float kHumanDepth = 1.5f;
    static constexpr float kVehicleDepth = 7.260551f;
    // Transformation clip length at playback speed 1.
    static constexpr float kTransformClip = 0.6f;

    // The labels of the ten models ("Human 0" … "Drilling 9"); the last character is the VehicleId.
    static const char* ModelName(int vehicleId);

    // startSpeed: the follower's speed until the vehicle components set section speeds.
    static MoveController& Create(eng::Scene& scene, InforPlayer& info,
                                  std::shared_ptr<STO_InforVehiclePlayer> sto, float startSpeed);

    // The animation content shared by every vehicle model: run 0, transform 1 (ends with "EventEndAni"),
    // climb 2, wait 3, lose 9, win 10.
    static std::shared_ptr<const eng::AnimatorController> VehicleAnimations();
};

}  // namespace sb

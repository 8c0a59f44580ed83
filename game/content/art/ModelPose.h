#pragma once
// ModelPose: shows a vehicle model's animation on its shapes. Each frame it reads the Animator's current
// pose (bob, tilt, spin, squash) and applies it to the model's "Pose" child, scaled for the vehicle (a car
// bobs less than a runner); while the model transforms, and for a moment after it is shown, a puff of
// smoke swells and fades around it and the model pops up to size. Owned by the model's root object.
#include "engine/anim/ClipPose.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng

namespace sb {

class SceneryGround;

class ModelPose : public eng::Component {
public:
    static constexpr float kPopSeconds = 0.3f;

    eng::Handle<eng::Animator> animator;  // found on the same object when empty
    eng::Handle<eng::GameObject> pose;    // the child whose transform carries the pose
    eng::Handle<eng::GameObject> puff;    // the smoke puff group (hidden while idle)
    float bobScale = 1;
    float tiltScale = 1;
    // How deep the model sinks where the level's land gives way to water (the runner wades through a
    // lake instead of walking on its surface); 0 for models that float or fly.
    float wadeDepth = 0;

    // Writes a pose into a transform: `lift` raises the bob's centre (looping bobs stay above the
    // ground), `pop` scales the whole model (1 at rest).
    static void Apply(eng::Transform& t, const eng::ClipPose::Sample& s, float lift, float bobScale,
                      float tiltScale, float pop);
    // The pop-in scale `seconds` after the model was shown: from 0.6 up past 1 and back, 1 afterwards.
    static float PopScale(float seconds);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

private:
    void ShowPuff(float t);
    float Wade(float dt);
    float shownFor_ = 1e9f;
    eng::Handle<SceneryGround> ground_;  // the level's land, found when the model starts
    float wade_ = 0;                     // the current sink, eased towards wadeDepth or 0
};

}  // namespace sb

#pragma once
// EffectMotion: plays an effect's shapes from the EffectObject on the same object: a balloon burst's
// flash and flying shreds, a ripple's spreading rings, a glide trail's streak, the win confetti. Each
// piece gets its direction, speed and spin when the effect is dressed; the motion is a function of the
// effect's age, so a restarted effect plays again from the start. Owned by the effect's object.
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace sb {

class EffectObject;

class EffectMotion : public eng::Component {
public:
    struct Piece {
        eng::Handle<eng::GameObject> object;
        glm::vec3 start{0.0f};     // local position at age 0
        glm::vec3 velocity{0.0f};  // units per second
        glm::vec3 spinAxis{0.0f, 1.0f, 0.0f};
        float spinDegreesPerSecond = 0;
        glm::vec3 scale{1.0f};  // at age 0
        float alpha = 1;        // at age 0
        float phase = 0;        // 0..1: where a repeating piece (a ripple ring) starts its cycle
    };

    eng::Handle<EffectObject> effect;
    std::vector<Piece> pieces;

    // Moves every piece to where it is at `age` seconds (progress 0..1 of the effect's life).
    void Pose(float age, float progress);

    void Start() override;
    void LateUpdate() override;
};

}  // namespace sb

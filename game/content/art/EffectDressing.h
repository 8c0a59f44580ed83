#pragma once
// EffectDressing: gives the race's pre-placed effects and the emoji their shapes. Every EffectObject
// under the effects manager gets the pieces of its kind (burst flash and shreds, ripple rings, a glide
// streak off a wing tip, confetti) and an EffectMotion that plays them; the emoji's frame becomes a
// speech bubble and each icon a face drawn from its sprite name (grin, laugh, cool, star eyes, wink,
// party; cry, frown, angry, sweat, dizzy, sob), all turned towards the camera. The shapes belong to the
// scene, under the objects they dress.
namespace eng {
class Scene;
}

namespace sb {

class EffectsManager;
class Emojj;

class EffectDressing {
public:
    static void DressEffects(eng::Scene& scene, EffectsManager& effects);
    static void DressEmoji(eng::Scene& scene, Emojj& emoji);
};

}  // namespace sb

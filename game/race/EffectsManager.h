#pragma once
// EffectsManager: the race's fixed set of pre-placed effects (balloon bursts, water ripples, glide trails,
// win effects), moved, shown and hidden on request. The instance lives with the race scene.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Scene;
}

namespace sb {

class EffectsManager : public eng::Component {
public:
    static EffectsManager* instance;

    // Balloon bursts, one per racer: 0 the player, 1 to 3 the bots by idBot.
    std::vector<eng::Handle<eng::GameObject>> effects;
    // Water ripples; each canoe mover names its two (ef1, ef2).
    std::vector<eng::Handle<eng::GameObject>> effectsRipple;
    // The two win effects.
    std::vector<eng::Handle<eng::GameObject>> effectWins;
    // Glide trails; 0 and 1 are the player's, each bot names its two.
    std::vector<eng::Handle<eng::GameObject>> EffectTrails;

    // Builds "EffectsManager" with every effect as a hidden child: 4 bursts, 8 ripples and 8 trails (racer r
    // uses 2r and 2r + 1), 2 win effects left and right of the origin. The scene's composer moves the win
    // effects to the finish and parents each racer's trails under its glider model.
    static EffectsManager& Create(eng::Scene& scene);

    // Moves effects[i] to pos and shows it.
    void CreateEffect(int i, const glm::vec3& pos);
    // Moves effectsRipple[i] to pos and shows it.
    void CreateEffectRipple(int i, const glm::vec3& pos);
    // Hides effectsRipple[x1] and effectsRipple[x2].
    void EndEffectRipple(int x1, int x2);
    // Shows effectWins[0] and effectWins[1].
    void CreateEffWin();
    // Shows EffectTrails[x1] and EffectTrails[x2].
    void EffectTrail(int x1, int x2);

    void Awake() override;
    void OnDestroy() override;

private:
    // The element, or nullptr with a logged content error naming the array and the index.
    eng::GameObject* At(const std::vector<eng::Handle<eng::GameObject>>& list, const char* field,
                        int i) const;
    static void Show(eng::GameObject& effect);
};

}  // namespace sb

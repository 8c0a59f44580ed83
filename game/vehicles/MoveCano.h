#pragma once
// MoveCano: the lake mover on a racer (the player's and each bot's). Carries the racer straight across a
// lake along z towards a lake point: first down or up to the water's height when it differs by more than
// 0.5, then a constant-speed glide; shows the two ripple effects as it sets off.
#include <functional>
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenHandle.h"

namespace sb {

class MoveCano : public eng::Component {
public:
    static constexpr float kTurnTime = 0.4f;
    static constexpr float kStepTime = 0.4f;
    static constexpr float kStepAbove = 0.5f;  // height difference that needs the vertical step first
    static constexpr int kBotGoOn = 3;

    eng::Handle<eng::GameObject> Vec1, Vec2;  // where the two ripples appear
    int ef1 = 0, ef2 = 1;                     // ripple effect indices
    eng::TweenHandle tw;                      // the forward glide; inert when none runs
    // A bot's mover only: tells the bot to go on (its ProccessBot) with kBotGoOn when a glide ends.
    std::function<void(int)> bots;
    // The player's mover only: told when a glide reaches its target by itself (the lake point, the far
    // shore).
    std::function<void()> arrived;

    // Crosses towards target at `speed` units per second along z; x never changes. MoveContinue false:
    // after a vertical step the racer stays where it is.
    void MoveCanoToTarget(const glm::vec3& target, int speed, bool MoveContinue);
    // Pauses the glide; the racer stays where it is.
    void PauseMoveCano();

private:
    void Glide(float z, float time);
};

}  // namespace sb

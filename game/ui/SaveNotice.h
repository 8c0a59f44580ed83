#pragma once
// SaveNotice: a short message over the start screen, the HUD and the mini-game that tells the player, once
// each time it happens, that progress cannot be saved right now (the saved progress fell back to memory).
// It takes no taps and goes away by itself.
#include "engine/scene/Component.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace sb {

class SaveNotice : public eng::Component {
public:
    static constexpr const char* kText = "Progress cannot be saved right now";
    static constexpr float kSeconds = 3.5f;  // on screen, in real time (an ad may stop the game's clock)

    // Builds the notice's canvas in the scene, hidden until there is something to say.
    static SaveNotice& Create(eng::Scene& scene);

    void Update() override;

    // The toast's root, shown while the message is up.
    eng::GameObject* toast = nullptr;
    // Seconds the message has left on screen; 0 while hidden.
    float remaining = 0;
};

}  // namespace sb

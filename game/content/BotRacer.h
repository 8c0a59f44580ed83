#pragma once
// BotRacer: builds one rival racer for the race scene: a root tagged "bot" and named "Bot <n>" (the emoji
// reads the number), with the body, collider, path follower, speed, axis locks, lake and glide movers,
// result poses and the Bots controller, and the ten vehicle models (Vehicle, Animator, the animation relay
// and the bot's component for that vehicle, in VehicleId order, only the runner shown). The objects belong
// to the scene.
#include <string>

namespace eng {
class Scene;
}

namespace sb {

class Bots;
class EffectsManager;

class BotRacer {
public:
    static constexpr const char* kTag = "bot";
    static constexpr int kCount = 3;

    // "Bot 1" … "Bot 3".
    static std::string Name(int idBot);
    // idBot 1..3 picks the bot's lane; `relayIndex` is its index in the game controller's bots list.
    static Bots& Create(eng::Scene& scene, int idBot, int relayIndex);
    // Hangs the bot's two glide trails under its paraglider model.
    static void AttachTrails(Bots& bot, EffectsManager& effects);
};

}  // namespace sb

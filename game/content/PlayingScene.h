#pragma once
// PlayingScene: the composition of the race scene "Playing": the game controller with its cameras and
// finish sound, the speed data, the player's racer, the bot controller, the screens, the emoji and the
// effects, plus the managers that survive scene loads when the loading screen has not made them yet.
#include <memory>

namespace eng {
class Scene;
}

namespace sb {

struct STO_InforVehiclePlayer;

class PlayingScene {
public:
    static constexpr const char* kName = "Playing";

    static void Build(eng::Scene& scene, std::shared_ptr<STO_InforVehiclePlayer> upgrades);
    // The on-foot speed of the road (topography 0) from the speed table, the follower's speed until the
    // vehicle components set section speeds; the follower's default, with a logged error, when unreadable.
    static float StartSpeed(eng::Scene& scene);
};

}  // namespace sb

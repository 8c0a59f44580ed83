#pragma once
// MiniGameScene: the composition of the factory mini-game scene "MiniGame" from resources/MiniGame/map.json:
// the ground, walls and fences of the areas, a money pile per area, the fifteen build plots, the walker with
// its stick and camera, the map manager, the factory templates (made once, kept across scene loads) and the
// screen with the counters and the run button. A broken map file is logged and leaves a scene with only the
// screen, whose run button still leads on to the next race.
namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace sb {

class MiniGameScene {
public:
    static constexpr const char* kName = "MiniGame";

    // Registers the scene with the engine's SceneManager under kName (next free build index).
    static void Register(eng::Engine& engine);
    static void Build(eng::Scene& scene);
};

}  // namespace sb

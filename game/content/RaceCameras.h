#pragma once
// RaceCameras: the race scene's sun and cameras: the race camera behind and above the racer looking
// down the track, and the two hidden finish cameras that the game controller shows in turn after a win
// (camera3 a wide side view of the winner with the finish behind, camera2 a close view from the front).
// The objects belong to the scene.
namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace sb {

class RaceCameras {
public:
    struct Set {
        eng::GameObject* main = nullptr;
        eng::GameObject* camera2 = nullptr;  // hidden
        eng::GameObject* camera3 = nullptr;  // hidden
    };
    // All three follow `racer`; the finish cameras draw over the race camera (higher depth) once shown.
    static Set Build(eng::Scene& scene, eng::GameObject& racer);
};

}  // namespace sb

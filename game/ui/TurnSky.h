#pragma once
// TurnSky: a developer toggle between two skies; the second one also hides the mountain backdrop.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class GameObject;
}

namespace sb {

class TurnSky : public eng::Component {
public:
    // A sky: the gradient every camera of the scene draws behind the world.
    struct SkyMaterial {
        glm::vec4 top{0.36f, 0.62f, 0.95f, 1.0f};
        glm::vec4 horizon{0.80f, 0.91f, 1.0f, 1.0f};
    };

    SkyMaterial material1;
    SkyMaterial material2{{0.10f, 0.12f, 0.30f, 1.0f}, {0.55f, 0.42f, 0.55f, 1.0f}};
    eng::Handle<eng::GameObject> Nui;  // the mountain backdrop
    bool check = false;

    void Btn_turnSky();
    void Start() override;

private:
    void Apply(const SkyMaterial& sky);
};

}  // namespace sb

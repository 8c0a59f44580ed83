#pragma once
// Helicopter: the helicopter (VehicleId 2). The controller flies it; this component only reports the walls
// the racer meets so that the controller climbs over them.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Animator;
}

namespace sb {

class MoveController;

class Helicopter : public eng::Component {
public:
    eng::Handle<eng::Animator> anHelicopter;
    eng::Handle<MoveController> PlayerController;

    void SetAniHelicopter(int status);

    void OnTriggerEnter(eng::GameObject& other) override;
};

}  // namespace sb

#pragma once
// WheelBike: the bike's wheels: a landing line reached while the racer is in the air lands the bike.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace sb {

class MoveController;

class WheelBike : public eng::Component {
public:
    eng::Handle<MoveController> PlayerController;

    void OnTriggerEnter(eng::GameObject& other) override;
};

}  // namespace sb

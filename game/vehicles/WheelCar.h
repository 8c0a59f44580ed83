#pragma once
// WheelCar: the wheels of the car, the armoured car and the bike: a landing line reached in the air (not
// during a helicopter landing) ends the jump or flight.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace sb {

class MoveController;

class WheelCar : public eng::Component {
public:
    eng::Handle<MoveController> controller;

    void OnTriggerEnter(eng::GameObject& other) override;
};

}  // namespace sb

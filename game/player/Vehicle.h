#pragma once
// Vehicle: the component on every vehicle model of a racer. It drives the model's animation controllers
// through the integer parameter "status" (0 run, 1 transform, 3 wait at the start line, 9 lose, 10 win).
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Animator;
}

namespace sb {

class Vehicle : public eng::Component {
public:
    eng::Handle<eng::Animator> animator;   // the model's controller
    eng::Handle<eng::Animator> animator2;  // a second controller (the rider, for example); may be absent

    // Sets "status" on both controllers; the transformation (1) plays faster than everything else.
    void SetAnimation(int status);
};

}  // namespace sb

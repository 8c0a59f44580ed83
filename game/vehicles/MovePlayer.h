#pragma once
// MovePlayer: the mini-game walker's model. It turns to face the stick and sets the walk ("status" 0 idle,
// 1 walk) and carry ("Check") parameters of the model's animator.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Animator;
class Joystick;
}  // namespace eng

namespace sb {

class MovePlayer : public eng::Component {
public:
    eng::Handle<eng::Joystick> joystick;
    eng::Handle<eng::Animator> animator;

    void SetAni(int status, bool check);
    // The yaw in degrees that faces a stick held at (h, v): 180 for up, 270 for right.
    static float HeadingOf(float h, float v);

    void Update() override;
};

}  // namespace sb

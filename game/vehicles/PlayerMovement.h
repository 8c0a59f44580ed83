#pragma once
// PlayerMovement: walks the mini-game character with its character controller from the on-screen stick,
// pulls it down by gravity and switches its model between idle and walk.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class CharacterController;
class Joystick;
}  // namespace eng

namespace sb {

class MovePlayer;

class PlayerMovement : public eng::Component {
public:
    eng::Handle<eng::CharacterController> controller;
    float speed = 15;          // units per second at full stick
    glm::vec3 move{0.0f};      // this frame's stick input: (h, 0.1, v)
    float gravity = -9.81f;    // units per second squared added to velocity.y
    glm::vec3 velocity{0.0f};  // only y ever changes
    bool canMove = false;      // obeys the stick; set whenever the component is enabled
    eng::Handle<::sb::MovePlayer> MovePlayer;
    eng::Handle<eng::Joystick> joystick;
    bool checkMove = false;  // the walk animation is on

    void OnEnable() override;
    void Update() override;
};

}  // namespace sb

/*
 * Each frame makes up to two character controller moves: one from the stick, one from the
 * accumulated fall. checkMove remembers which animation is on, so SetAni is called only when the
 * walker starts or stops.
 */
#include "game/vehicles/PlayerMovement.h"

#include "engine/app/Engine.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Joystick.h"
#include "game/economy/proccessMoney.h"
#include "game/vehicles/MovePlayer.h"

namespace sb {

void PlayerMovement::OnEnable() { canMove = true; }

void PlayerMovement::Update() {
    eng::CharacterController* cc = controller.get();
    const float dt = engine().time().deltaTime();
    if (canMove) {
        const eng::Joystick* stick = joystick.get();
        const float h = stick ? stick->Horizontal() : 0.0f;
        const float v = stick ? stick->Vertical() : 0.0f;
        // The small lift balances part of the fall, so the walker hugs the ground without sinking into it.
        move = glm::vec3(h, 0.1f, v);
        const bool carrying = proccessMoney::ins && proccessMoney::ins->Moneys != 0;
        ::sb::MovePlayer* model = MovePlayer.get();
        if ((h != 0.0f || v != 0.0f) && !checkMove) {
            if (model) model->SetAni(1, carrying);
            checkMove = true;
        } else if (h == 0.0f && v == 0.0f && checkMove) {
            if (model) model->SetAni(0, carrying);
            checkMove = false;
        }
        // Acceleration times dt gives a speed, and the last Move multiplies by dt again to get a
        // distance: at -9.81 a frame of 0.02 s falls about 0.2.
        velocity.y += gravity * dt;
        // At speed 15 the lift of 0.1 comes to 1.5 units per second upwards.
        if (cc) cc->Move(move * speed * dt);
    }
    // Runs with canMove off too, at the fall speed reached so far.
    if (cc) cc->Move(velocity * dt);
}

}  // namespace sb

#include "game/vehicles/MovePlayer.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Joystick.h"
#include "game/core/Const.h"

namespace sb {

void MovePlayer::SetAni(int status, bool check) {
    eng::Animator* a = animator.get();
    if (!a) return;
    a->SetInteger(Const::status, status);
    a->SetBool(Const::Check, check);
}

float MovePlayer::HeadingOf(float h, float v) {
    // The model faces its local -z, so stick up (world +z) is a yaw of 180.
    const float a = std::atan2(v, h);
    return 180.0f - (a * 57.29578f - 90.0f);
}

void MovePlayer::Update() {
    const eng::Joystick* stick = joystick.get();
    if (!stick) return;
    const float h = stick->Horizontal();
    const float v = stick->Vertical();
    if (h == 0.0f && v == 0.0f) return;
    transform().setRotation(eng::QuatFromEuler({0.0f, HeadingOf(h, v), 0.0f}));
}

}  // namespace sb

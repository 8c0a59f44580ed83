/*
 * Passes a status to both of a model's animators, skipping an absent one; any status other than 1
 * also puts the playback speed back to normal.
 */
#include "game/player/Vehicle.h"

#include "engine/anim/Animator.h"
#include "game/core/Const.h"

namespace sb {

void Vehicle::SetAnimation(int status) {
    eng::Animator* first = animator.get();
    eng::Animator* second = animator2.get();
    const bool transform = status == 1;
    if (first) first->setSpeed(transform ? 1.3f : 1.0f);
    if (second) second->setSpeed(transform ? 2.0f : 1.0f);
    if (first) first->SetInteger(Const::status, status);
    if (second) second->SetInteger(Const::status, status);
}

}  // namespace sb

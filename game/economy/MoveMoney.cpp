/*
 * Flies a bill by setting CheckMove, which lets FixedUpdate step it towards target. The flight
 * ends by time, not on arrival: SetOff or Move2 clears the flag.
 */
#include "game/economy/MoveMoney.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/GameObject.h"

namespace sb {

void MoveMoney::Awake() {
    // SetMove's Invoke finds SetOff by this name.
    RegisterOperation("SetOff", [this] { SetOff(); });
}

// Home is recorded when the bill is shown, before SetMove detaches it.
void MoveMoney::OnEnable() {
    eng::Transform* p = transform().parent();
    parent = p ? &p->gameObject() : nullptr;
}

void MoveMoney::FixedUpdate() {
    if (!CheckMove) return;
    eng::GameObject* to = target.get();
    if (!to) return;
    const glm::vec3 from = transform().position();
    const glm::vec3 goal = to->transform().position();
    const glm::vec3 d = goal - from;
    const float len = glm::length(d);
    // Within one step the bill lands exactly on the goal, which also avoids dividing by a zero
    // length.
    transform().setPosition(len <= kStep ? goal : from + d / len * kStep);
    transform().setRotation(to->transform().rotation());
}

void MoveMoney::SetMove() {
    CheckMove = true;
    transform().setParent(nullptr, true);
    Invoke("SetOff", kFlyTime);
}

void MoveMoney::SetOff() {
    // The parent comes first, since the local position and rotation below are relative to it.
    if (eng::GameObject* home = parent.get()) transform().setParent(&home->transform(), false);
    transform().setLocalPosition(glm::vec3(0.0f));
    transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    CheckMove = false;
    gameObject().SetActive(false);
}

void MoveMoney::SetMove2() { StartRoutine(Move2()); }

eng::Routine MoveMoney::Move2() {
    // Taken before CheckMove is set, while the bill still lies in its place.
    const glm::vec3 start = transform().position();
    // The rotation comes back too, so the bill lies on the pile as before instead of at its target's angle.
    const glm::quat turn = transform().rotation();
    CheckMove = true;
    co_await eng::WaitForSeconds(kFlyTime2);
    transform().setPosition(start);
    transform().setRotation(turn);
    CheckMove = false;
}

}  // namespace sb

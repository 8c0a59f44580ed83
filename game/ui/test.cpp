/*
 * Swaps two objects: a button shows one at once, sets status 1 on the other one's animator and
 * leaves the hiding to an operation invoked by name a second later, so Awake must have registered
 * both names first.
 */
#include "game/ui/test.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/core/Const.h"

namespace sb {

namespace {

void Show(const eng::Handle<eng::GameObject>& h, bool shown) {
    if (eng::GameObject* o = h.get()) o->SetActive(shown);
}

}  // namespace

void test::Awake() {
    RegisterOperation("SetOff", [this] { SetOff(); });
    RegisterOperation("SetOff2", [this] { SetOff2(); });
}

void test::Btn_Set1() {
    Show(game1, true);
    if (eng::Animator* a = animator2.get()) a->SetInteger(Const::status, 1);
    Invoke("SetOff", 1.0f);
}

void test::Btn_Set2() {
    Show(game2, true);
    Invoke("SetOff2", 1.0f);
    if (eng::Animator* a = animator1.get()) a->SetInteger(Const::status, 1);
}

void test::SetOff() { Show(game2, false); }

void test::SetOff2() { Show(game1, false); }

}  // namespace sb

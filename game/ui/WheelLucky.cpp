/*
 * Multiplies the win taken from GameController and shows the result. Awake publishes the instance
 * and registers the multipliers as named operations; Start then reads the base amount, so a
 * multiplier run before Start would not use that win.
 */
#include "game/ui/WheelLucky.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/Const.h"
#include "game/core/GameController.h"

namespace sb {

WheelLucky::~WheelLucky() {
    // Clears the pointer only if it is still this object, so a newer wheel's registration
    // survives.
    if (ins == this) ins = nullptr;
}

void WheelLucky::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void WheelLucky::Awake() {
    ins = this;
    RegisterOperation("X2", [this] { X2(); });
    RegisterOperation("X3", [this] { X3(); });
    RegisterOperation("X5", [this] { X5(); });
}

void WheelLucky::Start() {
    x = GameController::ins ? GameController::ins->doladWin : 0;
    DoladCoin = 0;
}

void WheelLucky::Multiply(int factor) {
    // Works from the base, so repeated calls do not compound: with x = 50, X2 then X3 leaves 150,
    // not 300.
    DoladCoin = x * factor;
    if (eng::Text* t = txtDolad.get()) t->text = std::to_string(DoladCoin);
}

void WheelLucky::X2() { Multiply(2); }
void WheelLucky::X3() { Multiply(3); }
void WheelLucky::X5() { Multiply(5); }

void WheelLucky::PauseAni() {
    if (eng::Animator* a = an.get()) a->SetInteger(Const::status, 1);
}

}  // namespace sb

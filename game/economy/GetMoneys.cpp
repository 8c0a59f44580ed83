/*
 * Moves banked money from a map pile to the walker's stack in steps of 100. Start loads the saved
 * amount only into the pile whose IdMap matches the saved area. Entering the zone starts the
 * PickUp routine, which runs until checkGet is cleared on exit or the pile is empty. index links
 * the two display methods: one shows bills up to it, the other sends them off from it downwards.
 */
#include "game/economy/GetMoneys.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/economy/MoveMoney.h"
#include "game/economy/proccessMoney.h"
#include "game/minigame/UiMiniGame.h"
#include "game/vehicles/MovePlayer.h"

namespace sb {

namespace {

// Null for an index outside the list or a bill that is gone, so amounts worth more bills than the
// list holds need no check in the callers.
MoveMoney* Bill(const std::vector<eng::Handle<MoveMoney>>& bills, int i) {
    return i >= 0 && i < static_cast<int>(bills.size()) ? bills[static_cast<size_t>(i)].get() : nullptr;
}

void Shown(const eng::Handle<eng::GameObject>& h, bool shown) {
    if (eng::GameObject* g = h.get()) g->SetActive(shown);
}

}  // namespace

void GetMoneys::Start() {
    Moneys = 0;
    index = 0;
    Index2 = 0;
    if (IdMap != Pref::GetIdMapGame()) return;
    holdsSavedMoney_ = true;
    Moneys = Pref::GetMoneyMapStart();
    if (Moneys > 0) Shown(CanvasCoin, true);
    DisPlayMoneyOn();
}

// Leaves index on the top bill, n - 1, where DisPlayMoneyOff begins.
void GetMoneys::DisPlayMoneyOn() {
    if (eng::Text* t = textCoin.get()) t->text = std::to_string(Moneys);
    const int n = proccessMoney::BillsOf(Moneys);
    for (int i = index; i < n; ++i)
        if (MoveMoney* b = Bill(ArrayMoneys, i)) b->gameObject().SetActive(true);
    index = n - 1;
}

// Moneys must already be reduced. With index 4 and 400 left, n is 4, so just bill 4 flies.
void GetMoneys::DisPlayMoneyOff() {
    if (Moneys >= 3000) {
        // The visible pile stays full here, with bills from ArrayMoneys2 flying in turn. Index 29
        // prepares the step to 2900, where n is 29 and the top bill leaves.
        index = 29;
        if (MoveMoney* b = Bill(ArrayMoneys2, Index2)) {
            b->target = target;
            b->SetMove2();
        }
        if (++Index2 >= static_cast<int>(ArrayMoneys2.size())) Index2 = 0;
        return;
    }
    const int n = Moneys / 100;
    for (int i = index; i >= n; --i) {
        if (MoveMoney* b = Bill(ArrayMoneys, i)) {
            b->target = target;
            b->SetMove();
        }
    }
    index = n;
}

void GetMoneys::SetMoneysPlayer() { DisPlayMoneyOff(); }

void GetMoneys::SaveMoneys() {
    if (holdsSavedMoney_) Pref::SetMoneyMapStart(Moneys);
}

void GetMoneys::OnTriggerEnter(eng::GameObject& other) {
    // checkGet keeps a repeated enter event from starting a second routine.
    if (!other.CompareTag(Const::Player) || checkGet) return;
    checkGet = true;
    StartRoutine(PickUp());
}

void GetMoneys::OnTriggerExit(eng::GameObject& other) {
    if (!other.CompareTag(Const::Player)) return;
    if (holdsSavedMoney_) {
        // Pile and stack in one save: a kill between them would lose the money taken.
        Pref::Transaction together;
        SaveMoneys();
        // The carried money is saved with it, so that money taken from the pile is never lost when the app
        // closes before the next payment.
        if (proccessMoney* stack = proccessMoney::ins) stack->SetMoneyGame();
    }
    // The routine sees this when its current wait ends and takes no further bill.
    checkGet = false;
}

eng::Routine GetMoneys::PickUp() {
    while (checkGet && Moneys > 0) {
        proccessMoney* stack = proccessMoney::ins;
        if (!stack) co_return;
        if (MovePlayer* m = PlayerMovement.get())
            if (eng::Animator* a = m->animator.get()) a->SetBool(Const::Check, true);
        // Both amounts change with no wait between them, so an exit during the pause saves a
        // matching pair.
        Moneys -= 100;
        stack->Moneys += 100;
        if (eng::Text* t = textCoin.get()) t->text = std::to_string(Moneys);
        if (Moneys <= 0) Shown(CanvasCoin, false);
        if (AudioManager* audio = AudioManager::instance) audio->Sfx(audio->PickupMoney, 1);
        if (UiMiniGame* ui = UiMiniGame::Ins) ui->SetCoin2(Pref::GetCoin(), stack->Moneys);
        stack->DisPlayMoneyOn();
        // Runs after the subtraction, because DisPlayMoneyOff works out the leaving bills from the
        // new amount.
        SetMoneysPlayer();
        co_await eng::WaitForSeconds(kPickUpGap);
    }
}

}  // namespace sb

/*
 * Keeps the carried amount and the visible bill stack in step, with the saved money as the
 * starting point. A payment enters through SetMoney, which lowers and saves the amount before
 * DisPlayMoneyOff compares it with index, the position both display methods resume from. The
 * caller sets target first, because the bills copy it as they leave.
 */
#include "game/economy/proccessMoney.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/economy/GetMoneys.h"
#include "game/economy/MoveMoney.h"
#include "game/minigame/UiMiniGame.h"
#include "game/vehicles/MovePlayer.h"

namespace sb {

namespace {

MoveMoney* Bill(const std::vector<eng::Handle<MoveMoney>>& bills, int i) {
    return i >= 0 && i < static_cast<int>(bills.size()) ? bills[static_cast<size_t>(i)].get() : nullptr;
}

}  // namespace

proccessMoney::~proccessMoney() {
    if (ins == this) ins = nullptr;
}

void proccessMoney::Awake() { ins = this; }

void proccessMoney::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void proccessMoney::Start() {
    idMap = Pref::GetIdMapGame();
    index = 0;
    Moneys = Pref::GetMoneyPlayer();
    DisPlayMoneyOn();
}

// At 1200, bills 0 to 11 are shown, bill 11 becomes the pile's target and index ends at 11. Below
// 100 nothing is shown and index stays as it was.
void proccessMoney::DisPlayMoneyOn() {
    const int n = BillsOf(Moneys);
    for (int i = index; i < n; ++i)
        if (MoveMoney* b = Bill(ArrayMoneys, i)) b->gameObject().SetActive(true);
    if (n < 1) return;
    if (idMap >= 0 && idMap < static_cast<int>(GetMoneys.size())) {
        if (::sb::GetMoneys* pile = GetMoneys[static_cast<size_t>(idMap)].get()) {
            MoveMoney* top = Bill(ArrayMoneys, n - 1);
            pile->target = top ? &top->gameObject() : nullptr;
        }
    }
    index = n - 1;
}

void proccessMoney::DisPlayMoneyOff() {
    if (Moneys >= 3000) {
        // The 30 visible bills stay while 3000 or more remains, so a spare bill flies instead.
        // Paying from 3100 to 3000 uses a spare; the next payment gives n = 29 and sends bill 29.
        index = 29;
        if (MoveMoney* b = Bill(ArrayMoneys2, index2)) {
            b->gameObject().SetActive(true);
            b->target = target;
            b->SetMove();
        }
        if (++index2 >= static_cast<int>(ArrayMoneys2.size())) index2 = 0;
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

void proccessMoney::SetMoney() {
    Moneys -= 100;
    Pref::SetMoneyPlayer(Moneys);
    if (UiMiniGame* ui = UiMiniGame::Ins) ui->SetCoin2(Pref::GetCoin(), Moneys);
    DisPlayMoneyOff();
    if (Moneys <= 0)
        if (::sb::MovePlayer* m = MovePlayer.get())
            if (eng::Animator* a = m->animator.get()) a->SetBool(Const::Check, false);
}

void proccessMoney::SetMoneyGame() { Pref::SetMoneyPlayer(Moneys); }

}  // namespace sb

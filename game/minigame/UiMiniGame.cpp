#include "game/minigame/UiMiniGame.h"

#include <string>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/economy/GetMoneys.h"
#include "game/economy/proccessMoney.h"
#include "game/services/RunInter.h"

namespace sb {

UiMiniGame::~UiMiniGame() {
    if (Ins == this) Ins = nullptr;
}

void UiMiniGame::Awake() {
    Ins = this;
    RegisterOperation("SetBtn", [this] { SetBtn(); });
}

void UiMiniGame::OnDestroy() {
    if (Ins == this) Ins = nullptr;
}

void UiMiniGame::Start() {
    eng::Log::Info("Name" + gameObject().name());
    SetCoin2(Pref::GetCoin(), Pref::GetMoneyPlayer());
    Invoke("SetBtn", kRunButtonDelay);
}

void UiMiniGame::SetCoin2(int coin1, int coin2) {
    if (eng::Text* t = Coin1Txt.get()) t->text = std::to_string(coin1);
    if (eng::Text* t = Coin2Txt.get()) t->text = std::to_string(coin2);
}

void UiMiniGame::SetCoinGet(int coin) {
    if (eng::Text* t = CoinGetTxt.get()) t->text = std::to_string(coin);
    if (eng::GameObject* g = UiCoin.get()) g->SetActive(true);
}

void UiMiniGame::SetBtn() {
    if (eng::Button* b = Btn_Run.get()) b->gameObject().SetActive(true);
}

void UiMiniGame::Btn_RunGame() {
    if (RunInter* pacing = RunInter::ins) pacing->RunInterIn();
    {
        // Both level counters or neither (a kill between them would leave the template one level ahead), and
        // the money with them: the walker may still stand on the pile, whose zone exit never comes, so the
        // pile is saved here with the carried money (one saved without the other would double or lose it).
        Pref::Transaction together;
        if (proccessMoney* stack = proccessMoney::ins) {
            stack->SetMoneyGame();
            for (const auto& h : stack->GetMoneys)
                if (GetMoneys* pile = h.get()) pile->SaveMoneys();
        }
        if (Pref::GetCurrentLevel() < CountLv)
            Pref::SetLevel(Pref::GetLevel() + 1);
        else
            Pref::SetLevel(Const::RandomInt2(2, CountLv + 1));
        Pref::SetCurrentLevel(Pref::GetCurrentLevel() + 1);
    }
    engine().scenes().LoadScene(Const::Playing);
}

}  // namespace sb

/*
 * Takes carried money into one plot and turns the last payment into a finished factory. The
 * trigger zone sets checkGet and starts Pay, which moves one bill per pass through proccessMoney
 * and saves the paid share, until the walker leaves or either side runs out. When nothing is left
 * to pay, Pay calls Complete inside its open transaction, so the reward and the step to the next
 * plot are saved with that bill.
 */
#include "game/minigame/BuildFactory.h"

#include <string>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/economy/proccessMoney.h"
#include "game/minigame/FactoryManagers.h"
#include "game/minigame/MapMiniGameManager.h"
#include "game/minigame/UiMiniGame.h"
#include "game/services/AnalyticsEvents.h"

namespace sb {

// Factory 2 costs (100 + 350) * 2 + 600 = 1500 and factory 14 costs 15300 * 20 = 306000. Each
// price is a multiple of 100, since id * (id + 7) is even, so payments of 100 reach exactly 0.
int BuildFactory::PriceOf(int id) {
    const int price = (50 * id + 350) * id + 600;
    return id == kFactoryCount - 1 ? price * 20 : price;
}

int BuildFactory::CoinsOf(int id) { return id * (5 * id + 15) + 200; }

// Resumes a partly paid plot: with 300 of 600 saved, 300 is still to pay, index is 3 and the bar
// eases to 26 * 3 / 6 = 13.
void BuildFactory::Start() {
    MaxMoney = PriceOf(idFactory);
    const int paid = Pref::GetMoneyFactory();
    Money = MaxMoney - paid;
    if (eng::Text* t = txtCoin.get()) t->text = std::to_string(Money);
    index = paid / 100;
    SetLoading(index);
}

void BuildFactory::SetLoading(int bills) {
    const int count = MaxMoney / 100;
    const float end = count > 0 ? maxSize * static_cast<float>(bills) / static_cast<float>(count) : maxSize;
    eng::Tweens::To(
        engine().tweens(), [this] { return height; },
        [this](float h) {
            height = h;
            ApplyHeight();
        },
        end, kBarTime)
        .SetTarget(gameObject());
}

void BuildFactory::ApplyHeight() {
    eng::GameObject* bar = sr.get();
    if (!bar) return;
    glm::vec3 s = bar->transform().localScale();
    s.y = height;
    bar->transform().setLocalScale(s);
}

void BuildFactory::OnTriggerEnter(eng::GameObject& other) {
    // checkGet stays set when Pay stops by itself, so the walker must leave the zone and enter
    // again before another payment run can start.
    if (!other.CompareTag(Const::Player) || checkGet) return;
    proccessMoney* stack = proccessMoney::ins;
    if (!stack || stack->Moneys <= 0) return;
    checkGet = true;
    StartRoutine(Pay());
}

void BuildFactory::OnTriggerExit(eng::GameObject& other) {
    if (other.CompareTag(Const::Player)) checkGet = false;
}

eng::Routine BuildFactory::Pay() {
    for (;;) {
        proccessMoney* stack = proccessMoney::ins;
        // Checked again after each wait, since the walker may have left or the stack may be gone
        // or empty by then. After completion Money is 0, which ends the loop here.
        if (!checkGet || !stack || stack->Moneys < 100 || Money < 100) co_return;
        Money -= 100;
        if (eng::Text* t = txtCoin.get()) t->text = std::to_string(Money);
        {
            // The bill leaves the stack as it reaches the plot, and the last one completes the plot, in one
            // save: a kill in between would double the bill, or leave a fully paid plot that never completes.
            Pref::Transaction together;
            Pref::SetMoneyFactory(MaxMoney - Money);
            // Must come before SetMoney, which hands this target to the departing bill.
            stack->target = target;
            stack->SetMoney();
            if (Money == 0) Complete();
        }
        ++index;
        SetLoading(index);
        if (AudioManager* audio = AudioManager::instance) audio->Sfx(audio->UseMoney, 1);
        co_await eng::WaitForSeconds(kPayGap);
    }
}

void BuildFactory::Complete() {
    // The paid amount is one saved value shared by the plots. Without this reset the next plot's
    // Start would count this plot's payments as its own.
    Pref::SetMoneyFactory(0);
    Pref::SetIdFactoryGame(idFactory);
    // After factory 14 this saves 15, the value MapMiniGameManager::SetFactoryStartGame takes as
    // the sign to start the map over.
    Pref::SetIdFactoryBuildGame(idFactory + 1);

    const int coins = CoinsOf(idFactory);
    Pref::SetCoin(coins, 0);
    if (UiMiniGame* ui = UiMiniGame::Ins) {
        ui->SetCoinGet(coins);
        ui->SetCoin2(Pref::GetCoin(), proccessMoney::ins ? proccessMoney::ins->Moneys : 0);
    }

    MapMiniGameManager* map = MapMiniGameManager::instance;
    if (CheckConverMap && map) map->SetIdMap(idMap);

    if (AudioManager* audio = AudioManager::instance) {
        audio->Sfx(audio->Build, 1);
        audio->Sfx(audio->ClaimToolbox, 1);
    }

    if (map)
        if (eng::GameObject* cloud = map->effCloud.get()) {
            cloud->transform().setPosition(transform().position() + glm::vec3(0.0f, 3.0f, 10.0f));
            cloud->SetActive(true);
        }

    if (FactoryManagers* factories = FactoryManagers::ins) factories->Create(idFactory, scene());

    if (eng::GameObject* l = line.get()) l->SetActive(false);
    if (eng::GameObject* next = NextFactory.get()) next->SetActive(true);

    AnalyticsEvents::LogLevelEvent(Const::BUILD_FACTORY + std::to_string(idFactory));
}

}  // namespace sb

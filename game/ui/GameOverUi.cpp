/*
 * Reveals the lose panel step by step, mostly by switching on objects whose handles are set. Start
 * schedules Run1 by its registered name, Run2 and Run3 wait for a call from outside, and Run3
 * schedules the last step itself.
 */
#include "game/ui/GameOverUi.h"

#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace sb {

namespace {

void Show(const eng::Handle<eng::GameObject>& h) {
    if (eng::GameObject* o = h.get()) o->SetActive(true);
}

}  // namespace

void GameOverUi::Awake() {
    RegisterOperation("Run1", [this] { Run1(); });
    RegisterOperation("Run2", [this] { Run2(); });
    RegisterOperation("Run3", [this] { Run3(); });
    RegisterOperation("Btn_NoThanks", [this] { Btn_NoThanks(); });
}

void GameOverUi::Start() { Invoke("Run1", kTitleDelay); }

void GameOverUi::Run1() { Show(GameOver); }

void GameOverUi::Run2() {
    SetGameOverHuman();
    Show(Btn_NextLv);
}

void GameOverUi::SetGameOverHuman() { Show(GameOverHuman); }

void GameOverUi::Run3() {
    eng::Log::Info("RUN 3");
    // Loop count -1 with Yoyo swings the button to 1.05 and back without end, half a second each
    // way.
    if (eng::GameObject* b = Btn_NextLv.get())
        eng::Tweens::Scale(b->transform(), kPulseScale, kPulse).SetLoops(-1, eng::LoopType::Yoyo);
    Invoke("Btn_NoThanks", kSecondButtonDelay);
}

void GameOverUi::Btn_NoThanks() { Show(Btn_Nothanks); }

}  // namespace sb

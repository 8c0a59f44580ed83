/*
 * Reveals the lucky panel piece by piece; each step only switches objects on, and a handle without
 * an object is skipped. Awake registers the steps by name, because Invoke finds them by string, so
 * it must run before Start schedules the first one. The later steps wait for their own calls.
 */
#include "game/ui/WheelLuckyUi.h"

#include <string>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"

namespace sb {

namespace {

void Show(const eng::Handle<eng::GameObject>& h) {
    if (eng::GameObject* o = h.get()) o->SetActive(true);
}

}  // namespace

void WheelLuckyUi::Awake() {
    RegisterOperation("Run1", [this] { Run1(); });
    RegisterOperation("Run2", [this] { Run2(); });
    RegisterOperation("Run3", [this] { Run3(); });
    RegisterOperation("Run4", [this] { Run4(); });
    RegisterOperation("DisPlayBtnNoThanks", [this] { DisPlayBtnNoThanks(); });
}

void WheelLuckyUi::Start() { Invoke("Run1", kPlaceDelay); }

void WheelLuckyUi::Run1() { Show(IndexWin); }

void WheelLuckyUi::Run2() {
    const int reward = GameController::ins ? GameController::ins->doladWin : 0;
    eng::Handle<eng::Text> label = Txt_DoladWIn;
    // The handle is captured and resolved at each write, so a label that has gone while the count
    // still runs is simply not written.
    auto write = [label](int value) {
        if (eng::Text* t = label.get()) t->text = "+ " + std::to_string(value);
    };
    eng::TweenHandle count =
        eng::Tweens::Float(engine().tweens(), 0.0f, static_cast<float>(reward), kCountUp, [write](float v) {
            // The cast drops the fraction, so 37.9 reads "+ 37"; the completion callback writes
            // the integer reward itself, which makes the last text exact.
            write(static_cast<int>(v));
        }).OnComplete([write, reward] { write(reward); });
    if (eng::Text* t = label.get()) count.SetTarget(t->gameObject());
    Show(CoinWin);
}

void WheelLuckyUi::Run3() {
    Show(WheelLucky);
    Show(Btn_WatchAds);
}

void WheelLuckyUi::Run4() { Invoke("DisPlayBtnNoThanks", kDeclineDelay); }

void WheelLuckyUi::DisPlayBtnNoThanks() { Show(Btn_NoThanks); }

}  // namespace sb

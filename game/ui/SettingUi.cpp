/*
 * Keeps two switches, the saved preferences and the audio in step. Start loads the saved states,
 * mirrors the knobs to suit and applies them. A press only starts a slide; the state is read back
 * from the knob's side on arrival, then saved and applied. The sliding flags guard this, since a
 * press halfway would aim at the mirror of a passing position.
 */
#include "game/ui/SettingUi.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/core/Pref.h"
#include "game/player/MoveController.h"

namespace sb {

namespace {

// Flips the knob to the side of `on` if it rests on the other one.
void PlaceKnob(eng::GameObject* knob, bool on) {
    if (!knob) return;
    glm::vec3 p = knob->transform().localPosition();
    // Mirroring keeps the distance from the centre, so a knob at 40 goes to -40. It needs a knob
    // resting off centre, because x = 0 reads as off either way.
    if ((on && p.x <= 0) || (!on && p.x > 0)) {
        p.x = -p.x;
        knob->transform().setLocalPosition(p);
    }
}

bool KnobOn(const eng::Handle<eng::GameObject>& knob) {
    const eng::GameObject* k = knob.get();
    return k && k->transform().localPosition().x > 0;
}

}  // namespace

void SettingUi::Start() {
    CheckClick1 = false;
    CheckClick2 = false;
    GetData();
}

void SettingUi::GetData() {
    SetMussic = Pref::GetMussic() == 1;
    SetSfx = Pref::GetSfx() == 1;
    PlaceKnob(Click1.get(), SetMussic);
    PlaceKnob(Click2.get(), SetSfx);
    // The argument is inverted: SetAu receives true when effects are off.
    if (::sb::MoveController* m = MoveController.get()) m->SetAu(!SetSfx);
    if (AudioManager* audio = AudioManager::instance) {
        audio->SetMussic(SetMussic);
        audio->SetSfx(SetSfx);
    }
}

void SettingUi::Slide(eng::GameObject& knob, bool& sliding, void (SettingUi::*done)()) {
    sliding = true;
    // The panel may be destroyed during the slide; then done is not called and the new state is
    // not saved.
    eng::Handle<SettingUi> self(this);
    eng::Tweens::LocalMove(knob.transform(), -knob.transform().localPosition(), kSlide)
        .OnComplete([self, done] {
            if (SettingUi* s = self.get()) (s->*done)();
        });
}

void SettingUi::Btn_Mussic() {
    eng::GameObject* knob = Click1.get();
    if (CheckClick1 || !knob) return;
    Slide(*knob, CheckClick1, &SettingUi::MussicArrived);
}

void SettingUi::Btn_Sfx() {
    eng::GameObject* knob = Click2.get();
    if (CheckClick2 || !knob) return;
    Slide(*knob, CheckClick2, &SettingUi::SfxArrived);
}

void SettingUi::MussicArrived() {
    CheckClick1 = false;
    SetMussic = KnobOn(Click1);
    Pref::Fn_SetMussic(SetMussic ? 1 : 0);
    if (AudioManager* audio = AudioManager::instance) audio->SetMussic(SetMussic);
}

void SettingUi::SfxArrived() {
    CheckClick2 = false;
    SetSfx = KnobOn(Click2);
    if (::sb::MoveController* m = MoveController.get()) m->SetAu(!SetSfx);
    Pref::Fn_SetSfx(SetSfx ? 1 : 0);
    if (AudioManager* audio = AudioManager::instance) audio->SetSfx(SetSfx);
}

}  // namespace sb

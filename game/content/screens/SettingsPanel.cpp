#include "game/content/screens/SettingsPanel.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/screens/ScreenWidgets.h"
#include "game/ui/EventUi.h"
#include "game/ui/PanelPop.h"
#include "game/ui/SettingUi.h"

namespace sb {

using namespace screens;

namespace {

// A sliding switch: a track with "ON" and "OFF" at its ends and a knob that covers one of them whole (the
// labels sit at the knob's two resting places and are narrower than it).
eng::GameObject& Switch(eng::Scene& scene, eng::Transform& card, const std::string& name, float y,
                        SettingUi& settings, void (SettingUi::*press)()) {
    Label(scene, card, name, {0.3f, y}, {360, 90}, name, 60);
    eng::GameObject& track = Box(scene, card, name + " switch", {0.72f, y}, {240, 100}, kInk, 50);
    track.GetComponent<eng::Image>()->raycastTarget = true;
    auto& button = track.AddComponent<eng::Button>();
    eng::Handle<SettingUi> h(&settings);
    button.onClick.AddListener([h, press] {
        if (SettingUi* s = h.get()) (s->*press)();
    });
    constexpr float kRest = 62;
    Label(scene, track.transform(), "On", {0.5f, 0.5f}, {90, 60}, "ON", 30, kGreen, {-kRest, 0});
    Label(scene, track.transform(), "Off", {0.5f, 0.5f}, {90, 60}, "OFF", 30, kGrey, {kRest, 0});
    return Box(scene, track.transform(), "Knob", {0.5f, 0.5f}, {92, 92}, kWhite, 46, {kRest, 0});
}

}  // namespace

// The settings panel: music and sound switches and a close button.
void SettingsPanel::Build(eng::Scene& scene, eng::Transform& top, ScreenRefs& b, SettingUi& settings) {
    eng::GameObject& panel = Panel(scene, top, "SettingUi", false);
    b.ui->SettingUi = &panel;
    Backdrop(scene, panel.transform());
    eng::GameObject& card = Box(scene, panel.transform(), "Card", {0.5f, 0.55f}, {840, 760}, kCard, 60);
    card.AddComponent<PanelPop>();
    eng::Transform& c = card.transform();
    Label(scene, c, "Title", {0.5f, 0.86f}, {800, 120}, "SETTINGS", 96);
    settings.Click1 = &Switch(scene, c, "MUSIC", 0.62f, settings, &SettingUi::Btn_Mussic);
    settings.Click2 = &Switch(scene, c, "SOUND", 0.40f, settings, &SettingUi::Btn_Sfx);
    eng::Button& close = MakeButton(scene, c, "Close", {0.5f, 0.14f}, {420, 130}, kGreen, "CLOSE", 64, *b.ui,
                                    &EventUi::SettingOff);
    // Space and Enter close the panel first while it is open.
    b.ui->mainButtons.insert(b.ui->mainButtons.begin(), eng::Handle<eng::Button>(&close));
}

}  // namespace sb

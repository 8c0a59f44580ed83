/*
 * Builds a toast under its own canvas and runs its countdown. The component sits on the root,
 * which stays active, while only the toast child is switched on and off; hiding the root instead
 * would stop the Update that has to show it again. Each frame asks Pref for a notice first, then
 * counts down.
 */
#include "game/ui/SaveNotice.h"

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Pref.h"

namespace sb {

SaveNotice& SaveNotice::Create(eng::Scene& scene) {
    eng::GameObject& root = scene.CreateObject("SaveNotice");
    auto& canvas = root.AddComponent<eng::Canvas>();
    canvas.sortingOrder = 9000;  // over the screens and the HUD, under the content error panel
    root.AddComponent<eng::CanvasScaler>();
    root.AddComponent<eng::RectTransform>().Stretch();
    auto& notice = root.AddComponent<SaveNotice>();

    // A strip in the upper part of the screen, clear of the level label and of the buttons below.
    eng::GameObject& toast = scene.CreateObject("Toast", &root.transform());
    toast.AddComponent<eng::RectTransform>().Place({0.5f, 0.72f}, {900, 110});
    auto& shade = toast.AddComponent<eng::Image>();
    shade.color = {0.1f, 0.1f, 0.12f, 0.85f};
    // Lets taps reach the buttons behind the strip.
    shade.raycastTarget = false;
    eng::GameObject& label = scene.CreateObject("Text", &toast.transform());
    label.AddComponent<eng::RectTransform>().Stretch();
    auto& text = label.AddComponent<eng::Text>();
    text.text = kText;
    text.fontSize = 40;
    text.color = {1.0f, 0.85f, 0.4f, 1.0f};
    toast.SetActive(false);
    notice.toast = &toast;
    return notice;
}

void SaveNotice::Update() {
    if (Pref::TakeSaveNotice()) {
        // A notice that arrives while the toast is up restarts the full time rather than adding to
        // it.
        remaining = kSeconds;
        if (toast) toast->SetActive(true);
    }
    if (remaining <= 0) return;
    remaining -= engine().time().unscaledDeltaTime();
    if (remaining <= 0) {
        // Zero makes the following frames return early until the next notice.
        remaining = 0;
        if (toast) toast->SetActive(false);
    }
}

}  // namespace sb

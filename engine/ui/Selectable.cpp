/*
 * Works out whether a widget takes input, which tint its state calls for and where it lies on the
 * canvas. Being uninteractable wins over being pressed, so a held widget that gets switched off
 * shows the disabled tint.
 */
#include "engine/ui/Selectable.h"

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiLayout.h"

namespace eng {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::EffectiveInteractable(gameObject());
}

glm::vec4 Selectable::CurrentTint() const {
    if (!IsInteractable()) return colors.disabled;
    return pressed_ ? colors.pressed : colors.normal;
}

Graphic* Selectable::TargetGraphic() const {
    if (auto* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

UiRect Selectable::CanvasRect() const {
    return UiLayout::Bounds(
        UiLayout::Of(gameObject(), engine().app().screenWidth(), engine().app().screenHeight()));
}

}  // namespace eng

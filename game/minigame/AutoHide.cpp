/*
 * Each enable drops the pending hide and starts the full delay over again.
 */
#include "game/minigame/AutoHide.h"

#include "engine/scene/GameObject.h"

namespace sb {

void AutoHide::Awake() {
    RegisterOperation("Hide", [this] { gameObject().SetActive(false); });
}

void AutoHide::OnEnable() {
    CancelInvoke("Hide");
    Invoke("Hide", seconds);
}

}  // namespace sb

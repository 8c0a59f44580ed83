/*
 * Gives all groups one new state, so groups that had drifted apart line up again; a missing first
 * group counts as hidden.
 */
#include "game/ui/TurnUi.h"

#include "engine/scene/GameObject.h"

namespace sb {

void TurnUi::Btn_turnUi() {
    eng::GameObject* first = InGame.get();
    const bool shown = first && first->activeSelf();
    for (const auto* h : {&InGame, &InGame2, &InGame3})
        if (eng::GameObject* o = h->get()) o->SetActive(!shown);
}

}  // namespace sb

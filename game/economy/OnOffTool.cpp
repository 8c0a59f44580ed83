/*
 * Flips the tool's own active flag; a tool that is gone is ignored.
 */
#include "game/economy/OnOffTool.h"

#include "engine/scene/GameObject.h"

namespace sb {

void OnOffTool::SetOnOff() {
    if (eng::GameObject* t = tool.get()) t->SetActive(!t->activeSelf());
}

}  // namespace sb

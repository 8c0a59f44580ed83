/*
 * Walks the direct children once at start, in list order from 0: a third child "Bend" becomes
 * "W2.Bend".
 */
#include "game/core/LevelManager.h"

#include <string>

#include "engine/scene/GameObject.h"

namespace sb {

void LevelManager::Start() {
    const auto& children = transform().children();
    for (size_t i = 0; i < children.size(); ++i) {
        eng::GameObject& child = children[i]->gameObject();
        child.setName("W" + std::to_string(i) + "." + child.name());
    }
}

}  // namespace sb

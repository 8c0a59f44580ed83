/*
 * Level numbers start at 1 and elements at 0, so level 3 shows wall[2]. A level out of range and
 * an empty handle end in the same logged error.
 */
#include "game/vehicles/WallManager.h"

#include <string>

#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/Pref.h"

namespace sb {

void WallManager::Start() {
    const int n = Pref::GetLevel();
    eng::GameObject* w =
        n >= 1 && n <= static_cast<int>(wall.size()) ? wall[static_cast<size_t>(n - 1)].get() : nullptr;
    if (!w) {
        eng::Log::Error("WallManager on " + gameObject().name() + ": no wall for template level " +
                        std::to_string(n) + " (wall has " + std::to_string(wall.size()) + ")");
        return;
    }
    w->SetActive(true);
}

}  // namespace sb

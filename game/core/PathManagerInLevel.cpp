/*
 * Copies one racer's lane out of the level's arrays into the caller's variables, once the index
 * has passed its check.
 */
#include "game/core/PathManagerInLevel.h"

#include <string>

#include "engine/app/Log.h"

namespace sb {

void PathManagerInLevel::UpdatePath(eng::Transform*& finish, std::array<eng::WaypointPath*, 5>& Paths,
                                    int IdPlayer) {
    if (IdPlayer < 0 || IdPlayer >= static_cast<int>(paths.size())) {
        eng::Log::Error("PathManagerInLevel: no lane for racer " + std::to_string(IdPlayer));
        return;
    }
    auto id = static_cast<size_t>(IdPlayer);
    finish = this->targetFinish[id];
    Paths[0] = paths[id];
    // Both bounds matter: with six stretches and five slots, k stops at 3, which fills slot 4.
    for (size_t k = 0; k < ListPath.size() && k + 1 < Paths.size(); ++k)
        Paths[k + 1] = ListPath[k].pathsFly[id];
}

}  // namespace sb

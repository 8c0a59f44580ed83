#pragma once
// PoolLevel: the path sets of all template levels; template level N uses levels[N - 1]. The elements
// are objects of the same content (not owned here); the content keeps them hidden until the game
// controller shows the current one.
#include <vector>

#include "engine/scene/Component.h"

namespace sb {

class PathManagerInLevel;

class PoolLevel : public eng::Component {
public:
    // The instance; set when it awakes, cleared when it is destroyed.
    inline static PoolLevel* Instance = nullptr;

    std::vector<PathManagerInLevel*> levels;

    ~PoolLevel() override;
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace sb

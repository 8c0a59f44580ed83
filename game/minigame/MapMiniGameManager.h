#pragma once
// MapMiniGameManager: the factory map (one instance, `instance`). At scene start it raises the factories
// already built, shows the active build plot, opens the fences of the areas reached and puts the walker at
// the start point of the current area.
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace sb {

class MapMiniGameManager : public eng::Component {
public:
    inline static MapMiniGameManager* instance = nullptr;

    std::vector<eng::Handle<eng::GameObject>> minigames;  // build plots by factory id
    eng::Handle<eng::GameObject> MovePlayer;              // the walker
    int IdMap = 0;                                        // current map area
    std::vector<glm::vec3> pointSaves;                    // the walker's start in each area
    std::vector<eng::Handle<eng::GameObject>> Raos;       // fences: fence k closes area k + 1 off
    eng::Handle<eng::GameObject> effCloud;                // the cloud shown at a completed factory

    // Saves and takes area id as the current one and opens its fences.
    void SetIdMap(int id);
    // Hides fences 0 .. id - 1.
    void SetRao(int id);
    // Raises the factories built so far and shows the next plot; after all fifteen it starts over with
    // factory 0 standing, plot 1 to build and area 0 as the current area.
    void SetFactoryStartGame();

    ~MapMiniGameManager() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowPlot(int id);
};

}  // namespace sb

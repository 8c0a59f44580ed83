/*
 * Rebuilds the factory map from the saved progress and places the walker on it. Start reads the
 * area, lets SetFactoryStartGame raise the factories and possibly reset that area, then opens
 * fences and picks the start point from the result. Later area changes come through SetIdMap,
 * which saves the area and opens its fences at once.
 */
#include "game/minigame/MapMiniGameManager.h"

#include <string>

#include "engine/app/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/core/Pref.h"
#include "game/minigame/BuildFactory.h"
#include "game/minigame/FactoryManagers.h"

namespace sb {

MapMiniGameManager::~MapMiniGameManager() {
    if (instance == this) instance = nullptr;
}

void MapMiniGameManager::Awake() {
    instance = this;
    if (AudioManager* audio = AudioManager::instance)
        if (eng::AudioSource* sfx = audio->audioSource2.get()) sfx->Stop();
}

void MapMiniGameManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MapMiniGameManager::Start() {
    if (AudioManager* audio = AudioManager::instance) {
        if (eng::AudioSource* sfx = audio->audioSource2.get()) sfx->Play();
        audio->Mussic(audio->Home, 1);
    }
    // Read before SetFactoryStartGame, which may set it back to 0. The fences and the start point
    // below must use the value left after that call.
    IdMap = Pref::GetIdMapGame();
    SetFactoryStartGame();
    SetRao(IdMap);
    eng::GameObject* walker = MovePlayer.get();
    if (!walker) {
        eng::Log::Error("MapMiniGameManager: no walker (MovePlayer)");
        return;
    }
    if (IdMap >= 0 && IdMap < static_cast<int>(pointSaves.size()))
        walker->transform().setPosition(pointSaves[static_cast<size_t>(IdMap)]);
    else
        eng::Log::Error("MapMiniGameManager: no start point for map area " + std::to_string(IdMap) +
                        " (pointSaves has " + std::to_string(pointSaves.size()) + ")");
    // Activated after the move, so that the walker is already at its start point when it becomes
    // active.
    walker->SetActive(true);
}

void MapMiniGameManager::SetIdMap(int id) {
    Pref::SetIdMapGame(id);
    IdMap = id;
    SetRao(id);
}

void MapMiniGameManager::SetRao(int id) {
    // Area 2 hides fences 0 and 1, and area 0 hides none. Fences are not shown again here, so a
    // lower id does not close what is already open.
    for (int k = 0; k < id && k < static_cast<int>(Raos.size()); ++k)
        if (eng::GameObject* fence = Raos[static_cast<size_t>(k)].get()) fence->SetActive(false);
}

void MapMiniGameManager::ShowPlot(int id) {
    eng::GameObject* plot = id >= 0 && id < static_cast<int>(minigames.size())
                                ? minigames[static_cast<size_t>(id)].get()
                                : nullptr;
    if (!plot) {
        eng::Log::Error("MapMiniGameManager: no build plot " + std::to_string(id) + " (minigames has " +
                        std::to_string(minigames.size()) + ")");
        return;
    }
    plot->SetActive(true);
}

// The saved build id is both the next plot and the number of factories standing: 4 raises
// factories 0 to 3 and shows plot 4. At 0 there is nothing to raise, so the plot alone is shown.
void MapMiniGameManager::SetFactoryStartGame() {
    int a = Pref::GetIdFactoryBuildGame();
    if (a == BuildFactory::kFactoryCount) {
        Pref::Transaction together;  // the plot and the area start over together
        Pref::SetIdFactoryBuildGame(1);
        a = 1;
        // The map starts over from its first area too: otherwise the walker would start by the pile of the
        // last area opened, a long way from plots 1 to 3, with every fence open.
        Pref::SetIdMapGame(0);
        IdMap = 0;
    } else if (a < 1) {
        ShowPlot(a);
        return;
    }
    if (FactoryManagers* factories = FactoryManagers::ins) {
        for (int i = 0; i < a; ++i) factories->Create(i, scene());
    } else {
        eng::Log::Error("MapMiniGameManager: no FactoryManagers to raise the built factories");
    }
    ShowPlot(a);
}

}  // namespace sb

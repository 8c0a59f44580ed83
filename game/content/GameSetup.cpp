#include "game/content/GameSetup.h"

#include "engine/app/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "game/content/ContentTemplates.h"
#include "game/content/LoadingScene.h"
#include "game/content/MiniGameScene.h"
#include "game/content/PlayingScene.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/core/TrackLayers.h"
#include "game/economy/STO_InforVehiclePlayer.h"
#include "game/vehicles/Rock.h"

namespace sb {

GameSetup::GameSetup(eng::Engine& engine, TrackHooks hooks)
    : engine_(engine), upgrades_(std::make_shared<STO_InforVehiclePlayer>()) {
    Pref::Open(engine.app().persistentDataPath());
    // The writes of one frame are committed together when it ends: no frame waits on more than one
    // commit, and a kill loses at most the frame it lands in.
    Pref::Store().HoldWritesUntilFlush(true);
    frameEndHook_ = engine.AddFrameEndHook([] { Pref::Flush(); });
    Const::SetRandom(&engine.random());
    for (int id = 0; id < static_cast<int>(upgrades_->dataVehicle.size()); ++id)
        upgrades_->dataVehicle[static_cast<size_t>(id)] = Pref::GetVehUpdate(id);

    // Rock fragments hear no zone and no zone (markers, track zones, the emoji zone) hears them: nothing
    // handles them, so the zone checks of every physics step skip them.
    engine.physics().IgnoreLayerCollision(TrackLayers::Debris, TrackLayers::Zone);
    engine.physics().IgnoreLayerCollision(TrackLayers::Debris, TrackLayers::Marker);
    engine.physics().IgnoreLayerCollision(TrackLayers::Debris, TrackLayers::Emoji);

    // Rocks get their behaviour from the vehicles unless the caller brings its own.
    if (!hooks.onRock) hooks.onRock = &Rock::Attach;
    ContentTemplates::Register(engine.resources(), std::move(hooks));

    eng::SceneManager& scenes = engine.scenes();
    scenes.Register(LoadingScene::kName, [](eng::Scene& scene) { LoadingScene::Build(scene); });
    auto upgrades = upgrades_;
    scenes.Register(PlayingScene::kName,
                    [upgrades](eng::Scene& scene) { PlayingScene::Build(scene, upgrades); });
    MiniGameScene::Register(engine);
    scenes.LoadScene(LoadingScene::kName);
}

GameSetup::~GameSetup() {
    Const::SetRandom(nullptr);
    engine_.RemoveFrameEndHook(frameEndHook_);
    // Closing commits what the last frame held.
    Pref::Close();
}

}  // namespace sb

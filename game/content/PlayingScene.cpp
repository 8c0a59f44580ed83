#include "game/content/PlayingScene.h"

#include <string>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/bots/BotController.h"
#include "game/bots/Bots.h"
#include "game/content/BotRacer.h"
#include "game/content/PlayerRacer.h"
#include "game/content/RaceCameras.h"
#include "game/content/art/EffectDressing.h"
#include "game/content/screens/RaceScreens.h"
#include "game/core/GameController.h"
#include "game/core/TrackLayers.h"
#include "game/player/MoveController.h"
#include "game/player/Vehicle.h"
#include "game/race/EffectsManager.h"
#include "game/race/Emojj.h"
#include "game/race/FollowTarget.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/ManagerAds.h"
#include "game/services/RunInter.h"
#include "game/ui/CanvaManagers.h"
#include "game/ui/SaveNotice.h"
#include "game/vehicles/InforPlayer.h"

namespace sb {

namespace {

// The zone around the player that the emoji watches bots leave: wide enough for every lane.
const glm::vec3 kEmojiZone{48.0f, 12.0f, 24.0f};

}  // namespace

float PlayingScene::StartSpeed(eng::Scene& scene) {
    const float fallback = eng::PathFollower().speed();
    InforPlayer defaults;
    const eng::Resources& resources = scene.engine().resources();
    std::optional<std::string> text = resources.LoadText(defaults.PlayerJson);
    if (!text) {
        eng::Log::Error("Playing: cannot read " + defaults.PlayerJson + " for the start speed");
        return fallback;
    }
    std::string error;
    std::optional<Infor> table = InforPlayer::ParseSpeedTable(*text, defaults.PlayerJson, &error);
    if (!table || table->human.humanInfors.empty()) {
        eng::Log::Error("Playing: no on-foot road speed: " + error);
        return fallback;
    }
    return static_cast<float>(table->human.humanInfors[0].speed);
}

void PlayingScene::Build(eng::Scene& scene, std::shared_ptr<STO_InforVehiclePlayer> upgrades) {
    // Survivors of the loading screen; made here only when the race scene is the first scene.
    AudioManager::Create(scene);
    ManagerAds::Create(scene);
    RunInter::Create(scene);
    AppOpenAdManager::Create(scene);

    auto& info = scene.CreateObject("InforPlayer").AddComponent<InforPlayer>();

    // The racer wakes before the game controller: it turns a saved template level 0 into 1, which the
    // controller then loads.
    MoveController& player = PlayerRacer::Create(scene, info, std::move(upgrades), StartSpeed(scene));

    eng::GameObject& controllerObject = scene.CreateObject("GameController");
    auto& controller = controllerObject.AddComponent<GameController>();
    controller.au = &controllerObject.AddComponent<eng::AudioSource>();
    player.Controller = &controller;
    controller.MoveController = &player;

    auto& bots = scene.CreateObject("BotController").AddComponent<BotController>();
    controller.BotController = &bots;
    // The game controller's list holds bot k at k - 1; the bots' models relay through that index.
    for (int id = 1; id <= BotRacer::kCount; ++id) {
        Bots& bot = BotRacer::Create(scene, id, id - 1);
        bots.bots.push_back(&bot);
        controller.bots.push_back(&bot);
    }

    controller.CanvaManagers = &RaceScreens::Create(scene, player, info, controller);
    SaveNotice::Create(scene);

    Emojj& emoji = Emojj::Create(scene);
    emoji.gameObject().setLayer(TrackLayers::Emoji);
    emoji.Player = &player.gameObject();
    for (auto& bot : bots.bots)
        if (Bots* b = bot.get()) emoji.Bots.push_back(&b->gameObject());
    if (auto* follow = emoji.GetComponent<FollowTarget>()) follow->target = &player.gameObject();
    emoji.gameObject().AddComponent<eng::BoxCollider>(kEmojiZone, glm::vec3(0.0f, kEmojiZone.y * 0.5f, 0.0f),
                                                      true);
    EffectDressing::DressEmoji(scene, emoji);

    EffectsManager& effects = EffectsManager::Create(scene);
    EffectDressing::DressEffects(scene, effects);
    // The win confetti goes off beside the winner, where the finish cameras look.
    for (size_t i = 0; i < effects.effectWins.size(); ++i)
        if (eng::GameObject* win = effects.effectWins[i].get()) {
            win->transform().setParent(&player.transform(), false);
            win->transform().setLocalPosition({i % 2 ? 2.5f : -2.5f, 3.5f, 1.0f});
        }
    for (auto& bot : bots.bots)
        if (Bots* b = bot.get()) BotRacer::AttachTrails(*b, effects);
    // The player's glide trails travel with its paraglider model.
    if (auto* glider = player.vehicles[3].get()) {
        for (int i : {0, 1})
            if (eng::GameObject* trail = effects.EffectTrails[static_cast<size_t>(i)].get())
                trail->transform().setParent(&glider->transform(), false);
    }

    RaceCameras::Set cameras = RaceCameras::Build(scene, player.gameObject());
    controller.camera2 = cameras.camera2;
    controller.camera3 = cameras.camera3;
}

}  // namespace sb

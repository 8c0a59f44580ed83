/*
 * Assembles a rival racer as one root object with a child model per vehicle. The root carries the
 * shared parts: controller, path follower, body, speed, axis locks and the two movers. Create
 * makes these first and links them to each other, because the loop over the vehicles then hands
 * the same instances to each model's bot component. AttachTrails is a separate step that needs the
 * finished bot and an effects manager with its trail list filled.
 */
#include "game/content/BotRacer.h"

#include "engine/anim/Animator.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/bots/ArmordBot.h"
#include "game/bots/BikeBot.h"
#include "game/bots/Bots.h"
#include "game/bots/CanoBot.h"
#include "game/bots/CarBot.h"
#include "game/bots/DrillingBot.h"
#include "game/bots/HelicopterBot.h"
#include "game/bots/HumanBot.h"
#include "game/bots/ParadilingBot.h"
#include "game/bots/ThuyenPhongBot.h"
#include "game/bots/TruotTuyetBot.h"
#include "game/content/PlayerRacer.h"
#include "game/content/art/FinishPose.h"
#include "game/content/art/VehicleModels.h"
#include "game/core/TrackLayers.h"
#include "game/core/VehicleId.h"
#include "game/player/EventAniPlayer.h"
#include "game/player/ProccessAxis.h"
#include "game/player/Vehicle.h"
#include "game/race/EffectsManager.h"
#include "game/race/MoveToTarget.h"
#include "game/race/RacerWatchdog.h"
#include "game/vehicles/MoveCano.h"
#include "game/vehicles/MoveParaliding.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

namespace {

// The bot's component for vehicle `id` on its model.
BotVehicle& AddVehicleComponent(eng::GameObject& model, int id) {
    // An id without a case of its own gets the drilling machine's component, so a new vehicle
    // needs a case here.
    switch (id) {
        case VehicleId::Human:
            return model.AddComponent<HumanBot>();
        case VehicleId::Car:
            return model.AddComponent<CarBot>();
        case VehicleId::Helicopter:
            return model.AddComponent<HelicopterBot>();
        case VehicleId::Paragliding:
            return model.AddComponent<ParadilingBot>();
        case VehicleId::Cano:
            return model.AddComponent<CanoBot>();
        case VehicleId::ArmoredCar:
            return model.AddComponent<ArmordBot>();
        case VehicleId::Bike:
            return model.AddComponent<BikeBot>();
        case VehicleId::SnowVehicle:
            return model.AddComponent<TruotTuyetBot>();
        case VehicleId::Kayak:
            return model.AddComponent<ThuyenPhongBot>();
        default:
            return model.AddComponent<DrillingBot>();
    }
}

}  // namespace

std::string BotRacer::Name(int idBot) { return "Bot " + std::to_string(idBot); }

// idBot sets the name, the effect slots and the result id, while relayIndex goes only to the
// animation relays; the two are numbered separately and must not be swapped.
Bots& BotRacer::Create(eng::Scene& scene, int idBot, int relayIndex) {
    eng::GameObject& root = scene.CreateObject(Name(idBot));
    root.setTag(kTag);
    auto& bot = root.AddComponent<Bots>();
    bot.idBot = idBot;
    bot.layer = static_cast<int>(TrackLayers::MarkerMask);
    // Effects of racer r are 2r and 2r + 1 (the player's are 0 and 1).
    bot.trails = {2 * idBot, 2 * idBot + 1};

    auto& follower = root.AddComponent<eng::PathFollower>();
    follower.ChangeSpeed(Bots::kStartSpeed);
    // On foot at the start line the follower alone moves the bot.
    follower.lockRotationX = follower.lockRotationY = follower.lockRotationZ = true;
    bot.sm = &follower;

    auto& body = root.AddComponent<eng::RigidBody>(1.0f);
    body.setConstraints(eng::RigidbodyConstraints::FreezeAll);
    body.setCanSleep(true);  // standing at the start or past the finish costs no contacts
    // The box is centred half its height above the root, so its bottom face lies at the root's
    // origin, on the path. Its depth is that of a racer on foot, the vehicle shown first.
    root.AddComponent<eng::BoxCollider>(
        glm::vec3(PlayerRacer::kWidth, PlayerRacer::kHeight, PlayerRacer::kHumanDepth),
        glm::vec3(0.0f, PlayerRacer::kHeight * 0.5f, 0.0f));
    bot.body = &body;
    root.AddComponent<RacerWatchdog>().Watch(bot, bot);

    // Speed and bot point at each other, and both use the one follower, so a speed change acts on
    // the same object that moves the bot.
    auto& speed = root.AddComponent<SetSpeed>();
    speed.sm = &follower;
    speed.Bots = &bot;
    bot.setSpeed = &speed;

    auto& axis = root.AddComponent<ProccessAxis>();
    axis.body = &body;
    axis.follower = &follower;
    bot.ProccessAxis = &axis;

    // The lake mover uses the same effect pair as the trails: bot 2 has effects 4 and 5.
    auto& lakeMover = root.AddComponent<MoveCano>();
    lakeMover.ef1 = 2 * idBot;
    lakeMover.ef2 = 2 * idBot + 1;
    // The two ripple anchors hang under the root, 1.5 to the left and right and 3 behind it, and
    // so travel with the bot.
    for (int side : {0, 1}) {
        eng::GameObject& anchor = scene.CreateObject(side == 0 ? "Ripple 1" : "Ripple 2", &root.transform());
        anchor.transform().setLocalPosition({side == 0 ? -1.5f : 1.5f, 0.0f, -3.0f});
        (side == 0 ? lakeMover.Vec1 : lakeMover.Vec2) = &anchor;
    }
    // The callback keeps a handle instead of a reference, so a crossing that ends after the bot is
    // gone does nothing.
    eng::Handle<Bots> owner(&bot);
    // The end of a crossing starts the bot's next choice.
    lakeMover.bots = [owner](int topography) {
        if (Bots* b = owner.get()) b->ProccessBot(topography);
    };
    bot.MoveCano = &lakeMover;
    auto& glide = root.AddComponent<MoveParaliding>();
    bot.MoveParaliding = &glide;

    auto& result = root.AddComponent<MoveToTarget>();
    result.idPl = idBot;
    root.AddComponent<FinishPose>().result = &result;

    // Fetched once, before the loop, so that the ten models share one animation controller.
    auto animations = PlayerRacer::VehicleAnimations();
    // The loop must run in id order: bot.vehicles is indexed by id, but result.vehicles is filled
    // by push_back, and its positions match the ids only because of this order.
    for (int id = 0; id < VehicleId::Count; ++id) {
        eng::GameObject& model = scene.CreateObject(PlayerRacer::ModelName(id), &root.transform());
        auto& animator = model.AddComponent<eng::Animator>();
        animator.setController(animations);
        auto& vehicle = model.AddComponent<Vehicle>();
        vehicle.animator = &animator;
        BuildVehicleModel(scene, model.transform(), id, false);
        auto& relay = model.AddComponent<EventAniPlayer>();
        relay.IsPlayer = false;
        relay.idBot = relayIndex;
        BotVehicle& component = AddVehicleComponent(model, id);
        component.Bots = &bot;
        component.SetSpeed = &speed;
        component.ProccessAxis = &axis;
        component.MoveParaliding = &glide;
        // Only the runner has an Animator handle and only the kayak a lake mover handle of this
        // kind, so the casts pick out those two; for the other components they give null.
        if (auto* human = dynamic_cast<HumanBot*>(&component)) human->Animator = &animator;
        if (auto* kayak = dynamic_cast<ThuyenPhongBot*>(&component)) kayak->MoveCano = &lakeMover;
        bot.vehicles[static_cast<size_t>(id)] = &vehicle;
        result.vehicles.push_back(&vehicle);
        // Leaves one model active, the runner, to match a start on foot.
        model.SetActive(id == VehicleId::Human);
    }
    return bot;
}

// A missing paraglider model ends the call quietly. Trail numbers outside the list and empty
// entries are skipped one by one: bot 3 uses 6 and 7, so with a list of seven entries only trail 6
// is attached.
void BotRacer::AttachTrails(Bots& bot, EffectsManager& effects) {
    Vehicle* glider = bot.vehicles[VehicleId::Paragliding].get();
    if (!glider) return;
    for (int i : bot.trails)
        if (i >= 0 && i < static_cast<int>(effects.EffectTrails.size()))
            if (eng::GameObject* trail = effects.EffectTrails[static_cast<size_t>(i)].get())
                trail->transform().setParent(&glider->transform(), false);
}

}  // namespace sb

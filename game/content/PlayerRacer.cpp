#include "game/content/PlayerRacer.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/audio/PlaySoundStep.h"
#include "game/content/PlayerVehicles.h"
#include "game/content/art/FinishPose.h"
#include "game/content/art/VehicleModels.h"
#include "game/content/art/VehiclePoses.h"
#include "game/core/Const.h"
#include "game/core/TrackLayers.h"
#include "game/core/VehicleId.h"
#include "game/player/EventAniPlayer.h"
#include "game/player/MoveController.h"
#include "game/player/ProccessAxis.h"
#include "game/player/Vehicle.h"
#include "game/race/MoveToTarget.h"
#include "game/race/RacerWatchdog.h"
#include "game/vehicles/GetSpeed.h"
#include "game/vehicles/InforPlayer.h"
#include "game/vehicles/MoveCano.h"
#include "game/vehicles/MoveParaliding.h"
#include "game/vehicles/SetSpeed.h"

namespace sb {

namespace {

eng::AnimationClip Clip(const std::string& name, float duration, bool loop) {
    eng::AnimationClip c;
    c.name = name;
    c.duration = duration;
    c.loop = loop;
    return c;
}

}  // namespace

const char* PlayerRacer::ModelName(int vehicleId) {
    static const char* const kNames[VehicleId::Count] = {
        "Human 0",       "Car 1",  "Helicopter 2", "Paragliding 3", "Cano 4",
        "Armored car 5", "Bike 6", "Snow 7",       "Kayak 8",       "Drilling 9"};
    return VehicleId::IsValid(vehicleId) ? kNames[vehicleId] : "";
}

std::shared_ptr<const eng::AnimatorController> PlayerRacer::VehicleAnimations() {
    auto c = std::make_shared<eng::AnimatorController>("vehicle");
    // Two strides per pass; each foot lands at the bottom of the bob and calls for a footstep, which only a
    // model with PlaySoundStep (the player's runner) plays.
    eng::AnimationClip run = VehiclePoses::With(Clip("Run", 0.8f, true), 0);
    run.events.push_back({0.3f, "RunStep"});
    run.events.push_back({0.7f, "RunStep"});
    c->AddState(Const::status, 0, run);
    eng::AnimationClip transform = VehiclePoses::With(Clip("Transform", kTransformClip, false), 1);
    transform.events.push_back({kTransformClip, "EventEndAni"});
    c->AddState(Const::status, 1, transform);
    c->AddState(Const::status, 2, VehiclePoses::With(Clip("Climb", 0.8f, true), 2));
    c->AddState(Const::status, 3, VehiclePoses::With(Clip("Wait", 1.2f, true), 3));
    c->AddState(Const::status, 9, VehiclePoses::With(Clip("Lose", 1.0f, true), 9));
    c->AddState(Const::status, 10, VehiclePoses::With(Clip("Win", 1.0f, true), 10));
    return c;
}

MoveController& PlayerRacer::Create(eng::Scene& scene, InforPlayer& info,
                                    std::shared_ptr<STO_InforVehiclePlayer> sto, float startSpeed) {
    eng::GameObject& root = scene.CreateObject("Player");
    // The controller comes before the follower: its start-up assigns the path that the follower then
    // starts on by itself.
    auto& controller = root.AddComponent<MoveController>();
    auto& follower = root.AddComponent<eng::PathFollower>();
    follower.onStart = true;
    follower.ChangeSpeed(startSpeed);
    // On foot at the start line the follower alone moves the racer (as the runner's locks have it).
    follower.lockRotationX = follower.lockRotationY = follower.lockRotationZ = true;

    auto& body = root.AddComponent<eng::RigidBody>(1.0f);
    body.setConstraints(eng::RigidbodyConstraints::FreezeAll);
    body.setCanSleep(true);  // standing at the start or past the finish costs no contacts
    auto& collider = root.AddComponent<eng::BoxCollider>(glm::vec3(kWidth, kHeight, kHumanDepth),
                                                         glm::vec3(0.0f, kHeight * 0.5f, 0.0f));
    auto& engineSound = root.AddComponent<eng::AudioSource>();
    engineSound.loop = true;

    auto& lookup = root.AddComponent<GetSpeed>();
    lookup.InforPlayer = &info;
    lookup.rb = &body;
    lookup.sm = &follower;
    lookup.STO = std::move(sto);

    auto& speed = root.AddComponent<SetSpeed>();
    speed.sm = &follower;
    speed.moveController = &controller;

    auto& axis = root.AddComponent<ProccessAxis>();
    axis.body = &body;
    axis.follower = &follower;
    root.AddComponent<RacerWatchdog>().Watch(controller, controller);

    controller.sm = &follower;
    controller.rb = &body;
    controller.Collider = &collider;
    controller.au = &engineSound;
    controller.GetSpeed = &lookup;
    controller.SetSpeed = &speed;
    controller.ProccessAxis = &axis;
    controller.layer = static_cast<int>(TrackLayers::MarkerMask);
    auto& lakeMover = root.AddComponent<MoveCano>();
    // The two water ripples appear behind the boat's sides.
    for (int side : {0, 1}) {
        eng::GameObject& anchor = scene.CreateObject(side == 0 ? "Ripple 1" : "Ripple 2", &root.transform());
        anchor.transform().setLocalPosition({side == 0 ? -1.5f : 1.5f, 0.0f, -3.0f});
        (side == 0 ? lakeMover.Vec1 : lakeMover.Vec2) = &anchor;
    }
    controller.MoveCano = &lakeMover;
    controller.MoveParaliding = &root.AddComponent<MoveParaliding>();

    // The player's result pose once it stands past the finish line, as the bots get theirs.
    auto& result = root.AddComponent<MoveToTarget>();
    result.idPl = 0;
    root.AddComponent<FinishPose>().result = &result;

    auto animations = VehicleAnimations();
    for (int id = 0; id < VehicleId::Count; ++id) {
        eng::GameObject& model = scene.CreateObject(ModelName(id), &root.transform());
        auto& animator = model.AddComponent<eng::Animator>();
        animator.setController(animations);
        auto& vehicle = model.AddComponent<Vehicle>();
        vehicle.animator = &animator;
        // Relays the end of the transformation clip to the controller.
        model.AddComponent<EventAniPlayer>().IsPlayer = true;
        if (id == 0) model.AddComponent<PlaySoundStep>();
        BuildVehicleModel(scene, model.transform(), id, true);
        controller.vehicles[static_cast<size_t>(id)] = &vehicle;
        result.vehicles.push_back(&vehicle);
        model.SetActive(id == VehicleId::Human);
    }
    PlayerVehicles::Attach(controller);
    return controller;
}

}  // namespace sb

#include "game/content/RaceCameras.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/FollowCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/TrackLayers.h"

namespace sb {

namespace {

eng::GameObject& Make(eng::Scene& scene, const char* name, eng::GameObject& racer, glm::vec3 offset,
                      glm::vec3 look, float depth, float smoothing, float fieldOfView) {
    eng::GameObject& go = scene.CreateObject(name);
    auto& camera = go.AddComponent<eng::Camera>();
    camera.depth = depth;
    camera.fieldOfView = fieldOfView;
    camera.nearClip = 0.5f;
    camera.farClip = 700.0f;
    // A bright summer sky; the fog melts distant land into the horizon.
    camera.skyTop = {0.24f, 0.55f, 0.96f, 1.0f};
    camera.skyHorizon = {0.78f, 0.90f, 1.0f, 1.0f};
    camera.fog = true;
    camera.fogColor = camera.skyHorizon;
    camera.fogStart = 140.0f;
    camera.fogEnd = 560.0f;
    auto& follow = go.AddComponent<eng::FollowCamera>();
    follow.target = &racer;
    follow.offset = offset;
    follow.lookOffset = look;
    follow.positionSmoothing = smoothing;
    follow.rotationSmoothing = smoothing;
    return go;
}

}  // namespace

RaceCameras::Set RaceCameras::Build(eng::Scene& scene, eng::GameObject& racer) {
    eng::GameObject& sun = scene.CreateObject("Sun");
    auto& light = sun.AddComponent<eng::DirectionalLight>();
    light.intensity = 0.6f;
    light.ambientSky = {0.62f, 0.64f, 0.70f};
    light.ambientGround = {0.42f, 0.40f, 0.40f};
    // From behind the camera's right shoulder, high up: lit faces towards the player's view.
    sun.transform().setRotation(
        glm::quatLookAtLH(glm::normalize(glm::vec3(-0.35f, -0.85f, 0.45f)), glm::vec3(0, 1, 0)));

    Set set;
    // Behind and above, looking down the lane a little ahead; smoothed so knocks and landings do not jolt.
    set.main = &Make(scene, "Main Camera", racer, {0.0f, 8.0f, -15.5f}, {0.0f, 2.0f, 8.0f}, 0, 9.0f, 60.0f);
    // The racer keeps its place on the screen, above the vehicle buttons, through jumps and drops; ramps
    // and the land never come between it and the camera (the camera rises over them).
    auto& follow = *set.main->GetComponent<eng::FollowCamera>();
    follow.aimEveryFrame = true;
    follow.maxVerticalLag = 1.5f;
    follow.occluderLayers = (1u << TrackLayers::Ground) | (1u << TrackLayers::Scenery);
    follow.focusHeight = 1.2f;
    // The finish cameras look back along the track: the winner in front, the finish arch behind.
    set.camera3 =
        &Make(scene, "Finish Camera 3", racer, {7.0f, 6.0f, 16.0f}, {0.0f, 2.5f, -8.0f}, 1, 0, 55.0f);
    set.camera2 =
        &Make(scene, "Finish Camera 2", racer, {2.0f, 4.0f, 11.0f}, {0.0f, 2.4f, 0.0f}, 2, 0, 50.0f);
    set.camera3->SetActive(false);
    set.camera2->SetActive(false);
    return set;
}

}  // namespace sb

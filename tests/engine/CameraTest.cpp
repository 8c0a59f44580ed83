#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

TEST(CameraTest, ScreenPointsAndRaysAgree) {
    TestEngine t;
    eng::Camera* cam = nullptr;
    t.LoadScene("S", [&](eng::Scene& s) {
        cam = &s.CreateObject("Camera").AddComponent<eng::Camera>();
        cam->transform().setPosition({0, 5, -10});
        cam->transform().setEulerAngles({20, 10, 0});
    });
    // Looking along +z with +y up, +x is to the right of the screen and +y towards its top.
    eng::Camera& c = *cam;
    glm::vec3 centre = c.transform().position() + c.transform().forward() * 10.0f;
    glm::vec3 s0 = c.WorldToScreenPoint(centre, 540, 960);
    EXPECT_NEAR(s0.x, 270, 0.01f);
    EXPECT_NEAR(s0.y, 480, 0.01f);
    EXPECT_NEAR(s0.z, 10, 1e-3f);
    EXPECT_GT(c.WorldToScreenPoint(centre + c.transform().right(), 540, 960).x, 270);
    EXPECT_LT(c.WorldToScreenPoint(centre + c.transform().up(), 540, 960).y, 480);
    EXPECT_LT(c.WorldToScreenPoint(c.transform().position() - c.transform().forward(), 540, 960).z, 0);

    for (glm::vec3 p : {glm::vec3(3, 1, 20), glm::vec3(-7, 0, 4), glm::vec3(0, 12, 60)}) {
        glm::vec3 sp = c.WorldToScreenPoint(p, 540, 960);
        eng::Ray ray = c.ScreenPointToRay({sp.x, sp.y}, 540, 960);
        glm::vec3 toP = p - ray.origin;
        float along = glm::dot(toP, ray.direction);
        EXPECT_GT(along, 0);
        EXPECT_LT(glm::length(toP - ray.direction * along), 1e-2f)
            << "ray misses " << p.x << "," << p.y << "," << p.z;
    }
}

TEST(CameraTest, FollowCameraKeepsOffsetAndLooksAhead) {
    TestEngine t;
    eng::GameObject *target = nullptr, *camObj = nullptr;
    eng::FollowCamera* follow = nullptr;
    t.LoadScene("S", [&](eng::Scene& s) {
        target = &s.CreateObject("Player");
        camObj = &s.CreateObject("Camera");
        follow = &camObj->AddComponent<eng::FollowCamera>();
        follow->target = target;
        follow->offset = {0, 6, -8};
        follow->lookOffset = {0, 0, 0};
    });
    target->transform().setPosition({2, 0, 50});
    t.Frame();
    glm::vec3 camPos = camObj->transform().position();
    EXPECT_NEAR(glm::distance(camPos, glm::vec3(2, 6, 42)), 0, 1e-4f);
    glm::vec3 toTarget = glm::normalize(glm::vec3(2, 0, 50) - camPos);
    EXPECT_NEAR(glm::dot(camObj->transform().forward(), toTarget), 1, 1e-5f);
    EXPECT_NEAR(glm::dot(camObj->transform().right(), glm::vec3(1, 0, 0)), 1, 1e-5f);  // no roll

    // Turning with the target: facing +x, "behind" is -x.
    follow->followYaw = true;
    target->transform().setEulerAngles({0, 90, 0});
    t.Frame();
    EXPECT_NEAR(glm::distance(camObj->transform().position(), glm::vec3(-6, 6, 50)), 0, 1e-3f);

    // Smoothing covers part of the way per frame, and Snap jumps.
    follow->followYaw = false;
    follow->positionSmoothing = 5;
    t.Frame();
    float d = glm::distance(camObj->transform().position(), glm::vec3(2, 6, 42));
    EXPECT_GT(d, 0.5f);
    EXPECT_LT(d, glm::distance(glm::vec3(-6, 6, 50), glm::vec3(2, 6, 42)));
    follow->Snap();
    EXPECT_NEAR(glm::distance(camObj->transform().position(), glm::vec3(2, 6, 42)), 0, 1e-4f);

    // A destroyed target leaves the camera where it is.
    target->scene().Destroy(*target);
    t.Frame();
    EXPECT_NEAR(glm::distance(camObj->transform().position(), glm::vec3(2, 6, 42)), 0, 1e-4f);
}

namespace {

// A smoothed race camera 8 up and 15.5 behind its target, aiming every frame, with a box on layer 3 as
// the only scenery that may not hide the target.
struct ChaseRig {
    TestEngine t;
    eng::GameObject* target = nullptr;
    eng::GameObject* camObj = nullptr;
    eng::Camera* cam = nullptr;
    eng::FollowCamera* follow = nullptr;
    eng::GameObject* block = nullptr;

    ChaseRig() {
        t.LoadScene("S", [&](eng::Scene& s) {
            target = &s.CreateObject("Racer");
            // The racer's own shape, on the line of sight, never counts as an occluder.
            auto& body = s.CreateObject("Body", &target->transform());
            body.setLayer(3);
            body.AddComponent<eng::MeshRenderer>();
            body.transform().setLocalPosition({0, 1.5f, -1.5f});
            body.transform().setLocalScale({2, 2, 2});
            block = &s.CreateObject("Ramp");
            block->setLayer(3);
            block->AddComponent<eng::MeshRenderer>();
            block->transform().setPosition({0, -100, 0});  // out of the way until a test places it
            camObj = &s.CreateObject("Camera");
            cam = &camObj->AddComponent<eng::Camera>();
            follow = &camObj->AddComponent<eng::FollowCamera>();
            follow->target = target;
            follow->offset = {0, 8, -15.5f};
            follow->lookOffset = {0, 2, 8};
            follow->positionSmoothing = 9;
            follow->aimEveryFrame = true;
            follow->maxVerticalLag = 1.5f;
            follow->occluderLayers = 1u << 3;
            follow->focusHeight = 1.2f;
        });
        t.Frame();
    }
    glm::vec3 focus() const { return target->transform().position() + glm::vec3(0, 1.2f, 0); }
    glm::vec3 screen(const glm::vec3& p) const { return cam->WorldToScreenPoint(p, 540, 960); }
};

}  // namespace

// Wherever smoothing or a rise puts the camera, the racer stays at one height on the screen, and a sudden
// drop is followed within the allowed lag.
TEST(CameraTest, AimingEveryFrameKeepsTheTargetAtItsPlaceOnTheScreen) {
    ChaseRig r;
    const float restY = r.screen(r.focus()).y;
    EXPECT_GT(restY, 480) << "below the middle";
    EXPECT_LT(restY, 0.72f * 960) << "above the vehicle buttons";
    for (int i = 0; i < 30; ++i) {
        r.target->transform().setPosition({0, -0.4f * static_cast<float>(i), 0.5f * static_cast<float>(i)});
        r.t.Frame();
        const glm::vec3 wanted = r.target->transform().position() + r.follow->offset;
        EXPECT_LE(r.camObj->transform().position().y - wanted.y, 1.5f + 1e-3f) << "frame " << i;
        EXPECT_NEAR(r.screen(r.focus()).y, restY, 1.0f) << "frame " << i;
        EXPECT_NEAR(r.screen(r.focus()).x, 270, 1.0f) << "frame " << i;
    }
}

// A ramp between the racer and the camera: the camera climbs until its view of the racer is clear, and
// settles back once the ramp is gone. Shapes under the target never count.
TEST(CameraTest, SceneryBetweenTargetAndCameraMakesTheCameraRiseOverIt) {
    ChaseRig r;
    const glm::vec3 rest = r.camObj->transform().position();
    // A slab 12 wide, 10 high and 4 deep halfway back, its top 1 above the camera's height.
    r.block->transform().setPosition({0, 4, -8});
    r.block->transform().setLocalScale({12, 10, 4});
    r.t.Frame();
    const glm::vec3 risen = r.camObj->transform().position();
    EXPECT_GT(risen.y, rest.y + 0.5f);
    EXPECT_LE(risen.y, rest.y + r.follow->maxRise);
    // The line from the racer to the camera now passes above the slab (top y = 9 at z -6 .. -10).
    const glm::vec3 f = r.focus();
    const float u = (-6.0f - f.z) / (risen.z - f.z);
    EXPECT_GT(f.y + u * (risen.y - f.y), 9.0f);
    r.block->transform().setPosition({0, -100, 0});
    for (int i = 0; i < 120; ++i) r.t.Frame();
    EXPECT_NEAR(r.camObj->transform().position().y, rest.y, 0.05f);
}

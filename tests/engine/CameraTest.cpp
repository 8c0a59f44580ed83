#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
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

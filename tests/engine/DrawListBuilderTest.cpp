/*
 * Checks how a scene's shapes and cameras become a DrawList. The tests fill a scene, then Build
 * hands the engine's RenderRegistry to a DrawListBuilder and the result is inspected. Opaque,
 * blended and shadow entries share one instances array, and the runs and the shadow range point
 * into it. Opaque shapes are grouped by mesh kind, while blended ones keep their drawing order and
 * merge only where neighbours have the same kind.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/internal/DrawListBuilder.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

// The default colour is opaque; an alpha between 0 and 1 moves the shape to the blended runs, and
// alpha 0 leaves it out.
eng::MeshRenderer& Shape(eng::Scene& s, eng::MeshKind kind, glm::vec3 pos, glm::vec4 color = glm::vec4(1)) {
    auto& go = s.CreateObject("Shape");
    go.transform().setPosition(pos);
    return go.AddComponent<eng::MeshRenderer>(kind, color);
}

// A camera at the origin looking down +z.
eng::Camera& Cam(eng::Scene& s, float depth = 0) {
    auto& c = s.CreateObject("Camera").AddComponent<eng::Camera>();
    c.depth = depth;
    return c;
}

// Uses a new builder for every call, so no result depends on an earlier one. Without a registry,
// which is the case once its last member is gone, the list stays in its default state.
eng::DrawList Build(TestEngine& t) {
    eng::DrawList out;
    eng::DrawListBuilder b;
    const eng::RenderRegistry* reg = eng::RenderRegistry::Find(*t.engine);
    if (reg) b.Build(*reg, 540, 960, out);
    return out;
}

int Total(const std::vector<eng::DrawRun>& runs) {
    int n = 0;
    for (auto& r : runs) n += r.count;
    return n;
}

}  // namespace

TEST(DrawListBuilderTest, OneRunPerKindOfVisibleShapesOnly) {
    TestEngine t;
    t.LoadScene("S", [](eng::Scene& s) {
        Cam(s);
        for (int i = 0; i < 3; ++i) Shape(s, eng::MeshKind::Box, {i * 2.0f - 2, 0, 10});
        Shape(s, eng::MeshKind::Sphere, {0, 2, 12});
        Shape(s, eng::MeshKind::Sphere, {0, -2, 12});
        Shape(s, eng::MeshKind::Box, {0, 0, 10}).visible = false;
        Shape(s, eng::MeshKind::Box, {0, 0, 10}).setEnabled(false);
        Shape(s, eng::MeshKind::Box, {0, 0, 10}).gameObject().SetActive(false);
        Shape(s, eng::MeshKind::Cone, {0, 0, 10}, {1, 1, 1, 0});  // fully transparent
        Shape(s, eng::MeshKind::Box, {0, 0, -10});                // behind the camera
        Shape(s, eng::MeshKind::Box, {0, 0, 5000});               // beyond the far plane
    });
    eng::DrawList list = Build(t);
    ASSERT_TRUE(list.hasCamera);
    ASSERT_EQ(list.opaqueRuns.size(), 2u);
    EXPECT_EQ(list.opaqueRuns[0].kind, eng::MeshKind::Box);
    EXPECT_EQ(list.opaqueRuns[0].count, 3);
    EXPECT_EQ(list.opaqueRuns[1].kind, eng::MeshKind::Sphere);
    EXPECT_EQ(list.opaqueRuns[1].first, 3);
    EXPECT_EQ(list.opaqueRuns[1].count, 2);
    // Only the box behind the camera and the one beyond the far plane count as culled; hidden,
    // disabled, inactive and fully transparent shapes do not add to the number.
    EXPECT_EQ(list.culled, 2);
    EXPECT_TRUE(list.blendedRuns.empty());
    // Instances carry the world placement: the spheres sit at y = +-2.
    float y0 = list.instances[3].translation().y, y1 = list.instances[4].translation().y;
    // Which sphere comes first is left open: the absolute value and the zero sum accept +2, -2 as
    // well as -2, +2.
    EXPECT_FLOAT_EQ(std::abs(y0), 2.0f);
    EXPECT_FLOAT_EQ(y0 + y1, 0.0f);
}

TEST(DrawListBuilderTest, BlendedShapesDrawBySortingOrderThenBackToFront) {
    TestEngine t;
    eng::MeshRenderer *nearBox = nullptr, *farBox = nullptr, *midSphere = nullptr, *overlay = nullptr;
    t.LoadScene("S", [&](eng::Scene& s) {
        Cam(s);
        // The blended shapes are created at z = 5, 40, 30, 20, so creation order alone cannot give
        // the expected drawing order.
        nearBox = &Shape(s, eng::MeshKind::Box, {0, 0, 5}, {1, 0, 0, 0.5f});
        overlay = &Shape(s, eng::MeshKind::Box, {0, 0, 40}, {0, 1, 0, 0.5f});
        // Sorting order outranks distance: at z = 40 this box is the farthest, yet it draws last.
        overlay->sortingOrder = 1;
        farBox = &Shape(s, eng::MeshKind::Box, {0, 0, 30}, {0, 0, 1, 0.5f});
        midSphere = &Shape(s, eng::MeshKind::Sphere, {0, 0, 20}, {1, 1, 0, 0.5f});
        Shape(s, eng::MeshKind::Box, {0, 0, 10});  // opaque
    });
    eng::DrawList list = Build(t);
    ASSERT_EQ(Total(list.opaqueRuns), 1);
    // far box, sphere, near box (order 0, back to front), then the order-1 box, which shares the near box's
    // run.
    ASSERT_EQ(list.blendedRuns.size(), 3u);
    // Walking the runs in order gives the actual drawing order, since a run is a consecutive range
    // of instances.
    std::vector<float> z;
    for (auto& r : list.blendedRuns)
        for (int i = 0; i < r.count; ++i) z.push_back(list.instances[r.first + i].translation().z);
    EXPECT_EQ(z, (std::vector<float>{30, 20, 5, 40}));
    EXPECT_EQ(list.blendedRuns[1].kind, eng::MeshKind::Sphere);

    // Neighbours of one kind share a run.
    midSphere->mesh = eng::MeshKind::Box;
    // With the sphere gone from the middle, all four blended shapes have one kind and the three
    // runs become one.
    list = Build(t);
    ASSERT_EQ(list.blendedRuns.size(), 1u);
    EXPECT_EQ(list.blendedRuns[0].count, 4);
}

TEST(DrawListBuilderTest, HighestDepthThenLatestEnabledCameraIsUsed) {
    TestEngine t;
    eng::Camera *a = nullptr, *b = nullptr, *c = nullptr;
    t.LoadScene("S", [&](eng::Scene& s) {
        a = &Cam(s, 0);
        b = &Cam(s, 5);
        c = &Cam(s, 5);
        a->transform().setPosition({1, 0, 0});
        b->transform().setPosition({2, 0, 0});
        c->transform().setPosition({3, 0, 0});
        Shape(s, eng::MeshKind::Box, {0, 0, 10});
    });
    // Each camera has its own x, so the position in a freshly built list tells which one was
    // chosen.
    auto camX = [&] { return Build(t).cameraPosition.x; };
    EXPECT_FLOAT_EQ(camX(), 3);  // b and c tie; c was enabled last
    // Disabling and enabling again makes b the latest of the two at depth 5, so it now wins the
    // tie.
    b->setEnabled(false);
    b->setEnabled(true);
    EXPECT_FLOAT_EQ(camX(), 2);
    b->gameObject().SetActive(false);
    c->gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(camX(), 1);
    a->setEnabled(false);
    EXPECT_FALSE(Build(t).hasCamera);
}

TEST(DrawListBuilderTest, DestroyedShapesLeaveTheRegistry) {
    TestEngine t;
    eng::Scene* scene = nullptr;
    std::vector<eng::GameObject*> boxes;
    t.LoadScene("S", [&](eng::Scene& s) {
        scene = &s;
        Cam(s);
        for (int i = 0; i < 5; ++i)
            boxes.push_back(&Shape(s, eng::MeshKind::Box, {0, 0, 10.0f + i}).gameObject());
    });
    scene->Destroy(*boxes[1]);
    scene->Destroy(*boxes[3]);
    // A frame runs before the list is built, so the test does not require Destroy to take effect
    // at once.
    t.Frame();
    eng::DrawList list = Build(t);
    ASSERT_EQ(list.opaqueRuns.size(), 1u);
    EXPECT_EQ(list.opaqueRuns[0].count, 3);
    // A scene load clears everything; the registry goes away with its last member.
    t.LoadScene("Empty", [](eng::Scene&) {});
    EXPECT_EQ(eng::RenderRegistry::Find(*t.engine), nullptr);
}

// A racer nested in the level, as content builds it: the body casts, its wheels hang below the body's
// centre, and the shadow still lands on the road, not on the racer's own wheels.
TEST(DrawListBuilderTest, BlobShadowSkipsTheCastersOwnModel) {
    TestEngine t;
    eng::GameObject* racer = nullptr;
    t.LoadScene("S", [&](eng::Scene& s) {
        auto& cam = Cam(s);
        cam.transform().setPosition({0, 6, -8});
        cam.transform().setEulerAngles({30, 0, 0});
        // The road and the racer share this parent, so skipping everything under the caster's
        // topmost ancestor would lose the road as well.
        auto& level = s.CreateObject("Level");
        auto& road = s.CreateObject("Road", &level.transform());
        road.transform().setLocalScale({10, 1, 100});
        road.AddComponent<eng::MeshRenderer>(eng::MeshKind::Plane);
        racer = &s.CreateObject("Player", &level.transform());
        racer->transform().setLocalPosition({1, 0, 5});
        auto& body = s.CreateObject("Body", &racer->transform());
        body.transform().setLocalPosition({0, 0.9f, 0});
        body.transform().setLocalScale({1.4f, 0.6f, 2.6f});
        body.AddComponent<eng::MeshRenderer>(eng::MeshKind::Box).castsBlobShadow = true;
        auto& wheel = s.CreateObject("Wheel", &racer->transform());
        // The wheel sits straight below the body's centre, so a downward cast that counted it
        // would put the shadow above the road.
        wheel.transform().setLocalPosition({0, 0.3f, 0});
        wheel.transform().setLocalScale({1.6f, 0.6f, 0.6f});
        wheel.AddComponent<eng::MeshRenderer>(eng::MeshKind::Cylinder);
    });
    eng::DrawList list = Build(t);
    ASSERT_EQ(list.shadowCount, 1);
    glm::vec3 at = list.instances[list.shadowFirst].translation();
    EXPECT_NEAR(at.y, 0.03f, 1e-3f);  // on the road, lifted against z-fighting
    // Level stays at the origin, so the racer's local x and z are also its world ones.
    EXPECT_NEAR(at.x, 1, 1e-4f);
    EXPECT_NEAR(at.z, 5, 1e-4f);
    // Hidden with its model, the shadow goes too.
    racer->SetActive(false);
    EXPECT_EQ(Build(t).shadowCount, 0);
}

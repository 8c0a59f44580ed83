#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/internal/BlobShadowProjector.h"

namespace {

using Receiver = eng::BlobShadowProjector::Receiver;
using Caster = eng::BlobShadowProjector::Caster;

Receiver Ground(eng::MeshKind kind, glm::vec3 pos, glm::vec3 scale, const eng::Transform* transform = nullptr,
                float pitchDegrees = 0) {
    glm::mat4 m = glm::translate(glm::mat4(1), pos) *
                  glm::rotate(glm::mat4(1), glm::radians(pitchDegrees), glm::vec3(1, 0, 0)) *
                  glm::scale(glm::mat4(1), scale);
    return {m, eng::Bounds::OfUnitCube(m), kind, transform};
}

Caster Racer(glm::vec3 centre) { return {{centre, {0.5f, 0.5f, 1.0f}}, 0, nullptr}; }

glm::vec3 DiscCentre(const eng::InstanceData& d) { return d.translation(); }
glm::vec3 DiscUp(const eng::InstanceData& d) {
    return glm::normalize(glm::vec3(d.row0.y, d.row1.y, d.row2.y));
}
float DiscRadius(const eng::InstanceData& d) { return glm::length(glm::vec3(d.row0.x, d.row1.x, d.row2.x)); }

}  // namespace

TEST(BlobShadowProjectorTest, DiscLiesOnTheGroundAndFadesWithHeight) {
    eng::BlobShadowProjector p;
    std::vector<Receiver> ground = {Ground(eng::MeshKind::Box, {0, -0.5f, 0}, {20, 1, 100})};
    std::vector<eng::InstanceData> out;
    // Resting on the ground, then 4 units up, then beyond the fade height.
    ASSERT_EQ(p.Project({Racer({1, 0.5f, 3}), Racer({1, 4.5f, 3}), Racer({1, 20, 3})}, ground, out), 2);
    EXPECT_NEAR(DiscCentre(out[0]).y, p.lift, 1e-4f);
    EXPECT_NEAR(DiscCentre(out[0]).x, 1, 1e-4f);
    EXPECT_NEAR(DiscCentre(out[0]).z, 3, 1e-4f);
    EXPECT_NEAR(out[0].color.a, p.strength, 1e-4f);
    EXPECT_NEAR(DiscUp(out[0]).y, 1, 1e-4f);
    EXPECT_LT(out[1].color.a, out[0].color.a);
    EXPECT_GT(DiscRadius(out[1]), DiscRadius(out[0]));
}

TEST(BlobShadowProjectorTest, FindsTheNearestSurfaceBelowAndLiesAlongSlopes) {
    eng::BlobShadowProjector p;
    eng::BlobShadowProjector::Hit hit;
    std::vector<Receiver> r = {
        Ground(eng::MeshKind::Plane, {0, 0, 0}, {20, 1, 100}),
        Ground(eng::MeshKind::Box, {0, 1, 10}, {4, 2, 4}),    // a block, top at y = 2
        Ground(eng::MeshKind::Box, {0, 8, 10}, {4, 1, 4}),    // a roof above the caster: not below it
        Ground(eng::MeshKind::Wedge, {0, 2, 30}, {4, 4, 4}),  // a ramp rising along +z from y 0 to 4
    };
    ASSERT_TRUE(p.CastDown({0, 5, 10}, r, nullptr, hit));
    EXPECT_NEAR(hit.point.y, 2, 1e-4f);
    ASSERT_TRUE(p.CastDown({0, 5, 20}, r, nullptr, hit));
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
    // Halfway up the ramp the surface is at y = 2 and tilted 45 degrees towards -z.
    ASSERT_TRUE(p.CastDown({1, 5, 30}, r, nullptr, hit));
    EXPECT_NEAR(hit.point.y, 2, 1e-4f);
    EXPECT_NEAR(hit.normal.y, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(hit.normal.z, -std::sqrt(0.5f), 1e-4f);
    // Off the ground entirely: nothing. Starting inside the block: the block is not below, the plane is.
    EXPECT_FALSE(p.CastDown({100, 5, 0}, r, nullptr, hit));
    ASSERT_TRUE(p.CastDown({0, 1, 10}, r, nullptr, hit));
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
}

TEST(BlobShadowProjectorTest, TiltedAndFlattenedReceivers) {
    eng::BlobShadowProjector p;
    eng::BlobShadowProjector::Hit hit;
    // A slab pitched 30 degrees and one scaled flat to nothing (skipped, not a crash).
    std::vector<Receiver> r = {Ground(eng::MeshKind::Box, {0, 0, 0}, {10, 0.2f, 10}, nullptr, 30),
                               Ground(eng::MeshKind::Box, {0, 3, 0}, {10, 0, 10})};
    ASSERT_TRUE(p.CastDown({0, 5, 0}, r, nullptr, hit));
    EXPECT_NEAR(hit.normal.y, std::cos(glm::radians(30.0f)), 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.1f / std::cos(glm::radians(30.0f)), 1e-3f);
}

/*
 * Builds the engine's meshes and checks their geometry from the raw triangle list: closed
 * surfaces, outward normals and size for solids, upward faces for the flat shapes. It also checks
 * that kind names convert back to the same kind and that unknown ones are refused.
 */
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "engine/render/internal/Mesh.h"

namespace {

struct SolidCase {
    eng::MeshKind kind;
    glm::vec3 inside;  // a point strictly inside the solid
};

// Rounds to four decimals so that a corner computed along two different ways, such as 0.5 and
// 0.50000003, becomes the same map key.
glm::vec3 Key(const glm::vec3& p) { return glm::round(p * 1e4f) / 1e4f; }

}  // namespace

// Every solid is closed (each edge shared by two triangles running opposite ways), its faces point
// away from its inside, and it fits the unit cube.
TEST(MeshTest, SolidsAreClosedOutwardAndInsideTheUnitCube) {
    // Each point must be off every face: a point lying on one would give a dot product of 0 below
    // and fail.
    const SolidCase cases[] = {{eng::MeshKind::Box, {0, 0, 0}},
                               {eng::MeshKind::Cylinder, {0, 0, 0}},
                               {eng::MeshKind::Cone, {0, -0.2f, 0}},
                               {eng::MeshKind::Wedge, {0, -0.3f, 0.3f}},
                               {eng::MeshKind::Sphere, {0, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(eng::MeshKindName(c.kind));
        eng::Mesh m = eng::Mesh::Build(c.kind);
        ASSERT_GT(m.triangleCount(), 0);
        auto cmp = [](const glm::vec3& a, const glm::vec3& b) {
            return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
        };
        using Edge = std::pair<glm::vec3, glm::vec3>;
        // Orders by start, then by end, so an edge and its reverse are two separate keys.
        auto edgeLess = [&](const Edge& a, const Edge& b) {
            if (cmp(a.first, b.first)) return true;
            if (cmp(b.first, a.first)) return false;
            return cmp(a.second, b.second);
        };
        std::map<Edge, int, decltype(edgeLess)> edges(edgeLess);
        const auto& v = m.vertices();
        for (int t = 0; t < m.triangleCount(); ++t) {
            // Triangles share no vertices: triangle t owns entries 3t to 3t + 2, which lets all
            // three carry the same flat normal.
            const auto &a = v[3 * t], &b = v[3 * t + 1], &cc = v[3 * t + 2];
            glm::vec3 centroid = (a.position + b.position + cc.position) / 3.0f;
            EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
            // One inner point serves for all faces because these solids are convex.
            EXPECT_GT(glm::dot(a.normal, centroid - c.inside), 0.0f) << "triangle " << t << " faces inwards";
            EXPECT_EQ(a.normal, b.normal);
            EXPECT_EQ(a.normal, cc.normal);
            for (int k = 0; k < 3; ++k) {
                glm::vec3 p = v[3 * t + k].position;
                EXPECT_LE(glm::max(glm::max(std::abs(p.x), std::abs(p.y)), std::abs(p.z)), 0.5f + 1e-5f);
                // The remainder closes the triangle: 0 to 1, 1 to 2, 2 to 0.
                edges[{Key(p), Key(v[3 * t + (k + 1) % 3].position)}]++;
            }
        }
        // One use in each direction means exactly two triangles meet at the edge, wound
        // consistently. A count of 2 points to a flipped or surplus triangle, a missing reverse to
        // a hole.
        for (const auto& [e, n] : edges) {
            EXPECT_EQ(n, 1) << "edge used twice in one direction";
            auto back = edges.find({e.second, e.first});
            EXPECT_TRUE(back != edges.end()) << "open edge";
        }
    }
}

TEST(MeshTest, PlaneAndDiscFaceUp) {
    for (const eng::Mesh& m : {eng::Mesh::Build(eng::MeshKind::Plane), eng::Mesh::BuildDisc(16)}) {
        ASSERT_GT(m.triangleCount(), 0);
        for (const auto& vtx : m.vertices()) {
            EXPECT_EQ(vtx.position.y, 0.0f);
            EXPECT_NEAR(vtx.normal.y, 1.0f, 1e-6f);
        }
    }
}

TEST(MeshTest, KindNamesRoundTrip) {
    for (int k = 0; k < eng::kMeshKindCount; ++k) {
        eng::MeshKind out;
        ASSERT_TRUE(eng::MeshKindFromName(eng::MeshKindName(static_cast<eng::MeshKind>(k)), out));
        EXPECT_EQ(static_cast<int>(out), k);
    }
    eng::MeshKind out;
    EXPECT_FALSE(eng::MeshKindFromName("Torus", out));
    // A null name has to be refused like an unknown one, not read.
    EXPECT_FALSE(eng::MeshKindFromName(nullptr, out));
}

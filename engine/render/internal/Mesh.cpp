/*
 * Builds the renderer's basic solids as plain triangle lists, three vertices per triangle. Build
 * picks a shape function, and these feed corners through AddQuad and AddTriangle, which derive the
 * face normal from the corner order. That order therefore carries two things at once, the visible
 * side and the lighting direction, so swapping two corners breaks both.
 */
#include "engine/render/internal/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr int kRoundSegments = 12;  // cylinders and cones: low-poly but round enough
}  // namespace

void Mesh::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // The cross product points at the viewer who sees a, b, c counter-clockwise. The corners must
    // not lie on one line: a zero-length cross product has no direction to normalise.
    glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    vertices_.push_back({a, n});
    vertices_.push_back({b, n});
    vertices_.push_back({c, n});
}

// Splits along the a-c diagonal. Corners go round the edge in order and must be coplanar,
// otherwise the halves get different normals and a crease shows.
void Mesh::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

Mesh Mesh::Build(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return Box();
        case MeshKind::Cylinder:
            return Cylinder(kRoundSegments);
        case MeshKind::Cone:
            return Cone(kRoundSegments);
        case MeshKind::Wedge:
            return Wedge();
        case MeshKind::Plane:
            return Plane();
        case MeshKind::Sphere:
            return Sphere();
    }
    // Reached only for a value outside the listed kinds.
    return Box();
}

// Six quads make 12 triangles, 36 vertices; each corner is repeated for the three faces that meet
// there.
Mesh Mesh::Box() {
    Mesh m;
    const float h = 0.5f;
    // Each face counter-clockwise seen from outside.
    m.AddQuad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // +z
    m.AddQuad({h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h});  // -z
    m.AddQuad({h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h});      // +x
    m.AddQuad({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h});  // -x
    m.AddQuad({-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h});      // +y
    m.AddQuad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // -y
    return m;
}

// Each segment adds four triangles, two for the side and one per cap, so 12 segments give 48.
Mesh Mesh::Cylinder(int segments) {
    Mesh m;
    const float r = 0.5f, h = 0.5f;
    for (int i = 0; i < segments; ++i) {
        // Angles turn from +x towards +z, which is clockwise seen from above. That is why the top
        // cap takes t1 before t0 while the bottom one takes b0 first.
        float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        glm::vec3 p0{r * std::cos(a0), 0, r * std::sin(a0)}, p1{r * std::cos(a1), 0, r * std::sin(a1)};
        glm::vec3 b0 = p0 + glm::vec3(0, -h, 0), b1 = p1 + glm::vec3(0, -h, 0);
        glm::vec3 t0 = p0 + glm::vec3(0, h, 0), t1 = p1 + glm::vec3(0, h, 0);
        m.AddQuad(b0, t0, t1, b1);          // side
        m.AddTriangle({0, h, 0}, t1, t0);   // top
        m.AddTriangle({0, -h, 0}, b0, b1);  // bottom
    }
    return m;
}

// Each segment is one side triangle up to the tip and one base triangle, 24 in all for 12
// segments. A side has a single flat normal, so the tip needs no shared one.
Mesh Mesh::Cone(int segments) {
    Mesh m;
    const float r = 0.5f, h = 0.5f;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        glm::vec3 b0{r * std::cos(a0), -h, r * std::sin(a0)}, b1{r * std::cos(a1), -h, r * std::sin(a1)};
        m.AddTriangle(b0, {0, h, 0}, b1);   // side
        m.AddTriangle({0, -h, 0}, b0, b1);  // base
    }
    return m;
}

Mesh Mesh::Wedge() {
    Mesh m;
    const float h = 0.5f;
    // Bottom, back (z = +h) and the slope from (y = -h, z = -h) up to (y = +h, z = +h), plus two side
    // triangles.
    m.AddQuad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // bottom
    m.AddQuad({h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});      // back
    // The slope's normal points up and towards -z, about (0, 0.71, -0.71).
    m.AddQuad({-h, -h, -h}, {-h, h, h}, {h, h, h}, {h, -h, -h});    // slope
    m.AddTriangle({h, -h, -h}, {h, h, h}, {h, -h, h});              // +x side
    m.AddTriangle({-h, -h, -h}, {-h, -h, h}, {-h, h, h});           // -x side
    return m;
}

// Two triangles at y = 0 facing +y; from below they are back faces.
Mesh Mesh::Plane() {
    Mesh m;
    const float h = 0.5f;
    m.AddQuad({-h, 0, h}, {h, 0, h}, {h, 0, -h}, {-h, 0, -h});
    return m;
}

Mesh Mesh::Sphere() {
    // An icosahedron split once: 80 faces, a clearly faceted ball.
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    // The 12 corners of an icosahedron, three golden-ratio rectangles at right angles to each
    // other.
    std::vector<glm::vec3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    // Corners move to the unit sphere first; midpoints are normalised as well, so every point ends
    // at the same distance from the centre.
    for (auto& p : v) p = glm::normalize(p);
    std::vector<std::array<int, 3>> faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                             {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                             {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                             {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    std::map<std::pair<int, int>, int> midpoints;
    // Returns the index of an edge's midpoint and creates it on first use. Indices are handed out
    // because push_back may move the vector's storage. The 30 edges take v from 12 to 42 points.
    auto mid = [&](int a, int b) -> int {
        // Sorting the pair makes edge 5-11 and edge 11-5, seen from the two neighbouring faces,
        // the same key.
        auto key = std::minmax(a, b);
        auto it = midpoints.find(key);
        if (it != midpoints.end()) return it->second;
        v.push_back(glm::normalize(v[a] + v[b]));
        return midpoints[key] = static_cast<int>(v.size()) - 1;
    };
    Mesh m;
    for (auto& f : faces) {
        int a = mid(f[0], f[1]), b = mid(f[1], f[2]), c = mid(f[2], f[0]);
        // Three corner triangles and the middle one, all wound like the parent face so the normals
        // stay outward: 20 * 4 = 80.
        const std::array<std::array<int, 3>, 4> split = {
            {{f[0], a, c}, {f[1], b, a}, {f[2], c, b}, {a, b, c}}};
        // Scales the unit sphere to radius 0.5 to fit the unit cube.
        for (const auto& tri : split) m.AddTriangle(v[tri[0]] * 0.5f, v[tri[1]] * 0.5f, v[tri[2]] * 0.5f);
    }
    return m;
}

// Unlike the solids, this has radius 1, so a scale applied to it is a radius, not a diameter.
// Fewer than 3 segments would enclose no area, hence the minimum.
Mesh Mesh::BuildDisc(int segments) {
    Mesh m;
    if (segments < 3) segments = 3;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        // The later angle comes first so that the face points to +y.
        m.AddTriangle({0, 0, 0}, {std::cos(a1), 0, std::sin(a1)}, {std::cos(a0), 0, std::sin(a0)});
    }
    return m;
}

}  // namespace eng

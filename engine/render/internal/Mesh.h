#pragma once
// Mesh: triangle lists of the built-in shapes, built in code with one normal per face (flat shading).
// Meshes are plain values; the renderer copies them to the GPU once.
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/MeshKind.h"

namespace eng {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

class Mesh {
public:
    // The shape of `kind`, counter-clockwise seen from outside, inside the unit cube.
    static Mesh Build(MeshKind kind);
    // A flat disc of radius 1 in the xz plane facing +y; blob shadows are drawn with it.
    static Mesh BuildDisc(int segments);

    // Three vertices per triangle, no index buffer: flat normals need their own vertices anyway.
    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int triangleCount() const { return vertexCount() / 3; }

private:
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
    static Mesh Box();
    static Mesh Cylinder(int segments);
    static Mesh Cone(int segments);
    static Mesh Wedge();
    static Mesh Plane();
    static Mesh Sphere();

    std::vector<MeshVertex> vertices_;
};

}  // namespace eng

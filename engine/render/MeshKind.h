#pragma once
// MeshKind: the built-in shapes a MeshRenderer can draw. Each fits the unit cube [-0.5, 0.5]^3.
#include <cstdint>

namespace eng {

enum class MeshKind : uint8_t {
    Box,       // unit cube
    Cylinder,  // axis along y, diameter 1, height 1
    Cone,      // axis along y, base (diameter 1) at y = -0.5, apex at y = +0.5
    Wedge,     // a ramp: full bottom, full back face at z = +0.5, slope rising from the front bottom edge
    Plane,     // a 1 x 1 quad in the xz plane at y = 0, facing +y
    Sphere,    // a low-poly sphere of diameter 1
};

inline constexpr int kMeshKindCount = 6;

// "Box", "Cylinder" …; for logs and content files.
const char* MeshKindName(MeshKind kind);
// Parses a name as written by MeshKindName; false when unknown.
bool MeshKindFromName(const char* name, MeshKind& out);

}  // namespace eng

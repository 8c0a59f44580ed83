/*
 * Converts shapes to names and back through one table indexed by the enum's value, so the table
 * must keep the enum's order.
 */
#include "engine/render/MeshKind.h"

#include <cstring>

namespace eng {

namespace {
constexpr const char* kNames[kMeshKindCount] = {"Box", "Cylinder", "Cone", "Wedge", "Plane", "Sphere"};
}

const char* MeshKindName(MeshKind kind) {
    int i = static_cast<int>(kind);
    return i >= 0 && i < kMeshKindCount ? kNames[i] : "?";
}

// The match is exact and case-sensitive; `out` is untouched on failure.
bool MeshKindFromName(const char* name, MeshKind& out) {
    if (!name) return false;
    for (int i = 0; i < kMeshKindCount; ++i) {
        if (std::strcmp(name, kNames[i]) == 0) {
            out = static_cast<MeshKind>(i);
            return true;
        }
    }
    return false;
}

}  // namespace eng

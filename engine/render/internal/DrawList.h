#pragma once
// DrawList: everything one 3D frame draws, prepared on the CPU before any GL call: the view, the sky and
// fog, the light, and instance data grouped into runs of one mesh kind each. Plain data, owned by whoever
// builds it (GlRenderer keeps one and refills it every frame).
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/MeshKind.h"

namespace eng {

// One drawn shape: the rows of its 3x4 world matrix and its colour. 64 bytes, the GPU instance layout.
struct InstanceData {
    glm::vec4 row0, row1, row2;
    glm::vec4 color;

    static InstanceData From(const glm::mat4& world, const glm::vec4& rgba) {
        return {glm::vec4(world[0][0], world[1][0], world[2][0], world[3][0]),
                glm::vec4(world[0][1], world[1][1], world[2][1], world[3][1]),
                glm::vec4(world[0][2], world[1][2], world[2][2], world[3][2]), rgba};
    }
    glm::vec3 translation() const { return {row0.w, row1.w, row2.w}; }
};

// `count` instances of one kind starting at `first` in DrawList::instances: one draw call.
struct DrawRun {
    MeshKind kind;
    int first;
    int count;
};

struct SceneLighting {
    glm::vec3 direction{-0.35f, -0.85f, 0.40f};  // unit, the way the light travels
    glm::vec3 color{1.0f, 0.97f, 0.90f};
    float intensity = 0.55f;
    glm::vec3 ambientSky{0.56f, 0.59f, 0.66f};
    glm::vec3 ambientGround{0.40f, 0.38f, 0.36f};
};

struct DrawList {
    bool hasCamera = false;
    glm::mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec4 skyTop{0.0f}, skyHorizon{0.0f};
    bool fog = false;
    glm::vec4 fogColor{0.0f};
    float fogStart = 0, fogEnd = 1;
    SceneLighting light;

    // Opaque runs first, then blended runs in drawing order, then the blob shadow discs.
    std::vector<InstanceData> instances;
    std::vector<DrawRun> opaqueRuns;
    std::vector<DrawRun> blendedRuns;
    int shadowFirst = 0;
    int shadowCount = 0;
    int culled = 0;  // shapes left out because they were outside the view

    void Clear() {
        hasCamera = false;
        instances.clear();
        opaqueRuns.clear();
        blendedRuns.clear();
        shadowFirst = shadowCount = culled = 0;
    }
};

}  // namespace eng

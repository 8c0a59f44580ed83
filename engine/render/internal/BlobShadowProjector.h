#pragma once
// BlobShadowProjector: places a soft dark disc on the first receiving surface straight below each caster,
// lying on that surface, fading and widening with the caster's height above it.
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/MeshKind.h"
#include "engine/render/internal/DrawList.h"

namespace eng {

class Transform;

class BlobShadowProjector {
public:
    struct Caster {
        Bounds bounds;
        float radius;  // 0: from the bounds
        // The caster's own model: surfaces at or under this transform never receive its shadow (a car's
        // body does not shade its own wheels). nullptr ignores nothing.
        const Transform* own;
    };
    struct Receiver {
        glm::mat4 world;
        Bounds bounds;
        MeshKind kind;
        const Transform* transform;  // may be nullptr
    };
    struct Hit {
        glm::vec3 point;
        glm::vec3 normal;
        float distance;
    };

    float strength = 0.45f;     // alpha of the disc's centre right under a grounded caster
    float fadeHeight = 8.0f;    // world units above the surface at which the shadow is gone
    float maxDistance = 40.0f;  // how far down to look for a surface
    float lift = 0.03f;         // along the surface normal, against z-fighting

    // Appends one disc per caster that has a surface below it; returns how many were added.
    int Project(const std::vector<Caster>& casters, const std::vector<Receiver>& receivers,
                std::vector<InstanceData>& out) const;
    // The same for one caster; true when it added a disc.
    bool Place(const Caster& caster, const std::vector<Receiver>& receivers,
               std::vector<InstanceData>& out) const;

    // The nearest receiver surface hit by a ray going straight down from `origin`, ignoring receivers
    // under `ignoreRoot`; false when none within maxDistance.
    bool CastDown(const glm::vec3& origin, const std::vector<Receiver>& receivers,
                  const Transform* ignoreRoot, Hit& hit) const;
};

}  // namespace eng

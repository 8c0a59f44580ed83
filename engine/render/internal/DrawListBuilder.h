#pragma once
// DrawListBuilder: turns the registry's live shapes, camera and light into a DrawList: frustum culling,
// grouping by mesh kind (one run each for opaque shapes), blended shapes sorted back to front, and blob
// shadows. Pure CPU work, no GL; keeps scratch buffers between frames so a steady scene allocates nothing.
#include <array>
#include <vector>

#include "engine/render/MeshKind.h"
#include "engine/render/internal/BlobShadowProjector.h"
#include "engine/render/internal/DrawList.h"

namespace eng {

class RenderRegistry;

class DrawListBuilder {
public:
    // Fills `out` for a width x height viewport. Without an active camera out.hasCamera is false and
    // nothing else is filled.
    void Build(const RenderRegistry& registry, int width, int height, DrawList& out);

    BlobShadowProjector& shadows() { return shadows_; }

private:
    struct Blended {
        InstanceData data;
        MeshKind kind;
        int order;
        float depth;
    };
    std::array<std::vector<InstanceData>, kMeshKindCount> opaque_;
    std::vector<Blended> blended_;
    std::vector<BlobShadowProjector::Caster> casters_;
    std::vector<BlobShadowProjector::Receiver> receivers_;
    BlobShadowProjector shadows_;
};

}  // namespace eng

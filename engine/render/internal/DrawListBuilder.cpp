#include "engine/render/internal/DrawListBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/internal/ShapeIndex.h"
#include "engine/scene/Transform.h"

namespace eng {

namespace {

// The six planes of the view volume, from the combined matrix (GL clip space); inside when
// dot(xyz, p) + w >= 0.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]}, r1{m[0][1], m[1][1], m[2][1], m[3][1]},
        r2{m[0][2], m[1][2], m[2][2], m[3][2]}, r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    std::array<glm::vec4, 6> p = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (auto& q : p) q /= glm::length(glm::vec3(q));
    return p;
}

bool SphereVisible(const std::array<glm::vec4, 6>& planes, const glm::vec3& c, float r) {
    for (const auto& p : planes)
        if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
}

}  // namespace

void DrawListBuilder::Build(const RenderRegistry& registry, int width, int height, DrawList& out) {
    out.Clear();
    const Camera* cam = registry.ActiveCamera();
    if (!cam || width <= 0 || height <= 0) return;

    out.hasCamera = true;
    out.view = cam->ViewMatrix();
    out.projection = cam->ProjectionMatrix(static_cast<float>(width) / height);
    out.viewProjection = out.projection * out.view;
    const Transform& ct = cam->transform();
    out.cameraPosition = ct.position();
    glm::vec3 camForward = ct.forward();
    out.skyTop = cam->skyTop;
    out.skyHorizon = cam->skyHorizon;
    out.fog = cam->fog && cam->fogEnd > cam->fogStart;
    out.fogColor = cam->fogColor;
    out.fogStart = cam->fogStart;
    out.fogEnd = cam->fogEnd;
    if (const DirectionalLight* l = registry.ActiveLight()) {
        out.light.direction = l->direction();
        out.light.color = l->color;
        out.light.intensity = l->intensity;
        out.light.ambientSky = l->ambientSky;
        out.light.ambientGround = l->ambientGround;
    } else {
        out.light = SceneLighting{};
        out.light.direction = glm::normalize(out.light.direction);
    }

    auto planes = FrustumPlanes(out.viewProjection);
    for (auto& v : opaque_) v.clear();
    blended_.clear();
    casters_.clear();
    receivers_.clear();

    ShapeIndex& index = registry.index();
    index.Settle();
    const auto& renderers = registry.renderers();
    for (size_t i = 0; i < renderers.size(); ++i) {
        const MeshRenderer* r = renderers[i];
        if (!r->visible || r->color.a <= 0.0f) continue;
        // Scenery's matrices come from the index's compact copy: one walk over close memory instead of a
        // visit to every shape's object.
        const glm::mat4* still = index.StillWorld(i);
        const glm::mat4& m = still ? *still : r->transform().localToWorldMatrix();
        if (r->castsBlobShadow) {
            // The caster's model is its parent's subtree (the body's siblings are wheels and cabin).
            const Transform& t = r->transform();
            casters_.push_back({Bounds::OfUnitCube(m), r->blobShadowRadius, t.parent() ? t.parent() : &t});
        }
        // Every built-in shape sits inside the unit cube around its origin.
        glm::vec3 centre(m[3]);
        float scale2 =
            std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                      glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))});
        float radius = 0.8660254f * std::sqrt(scale2);
        if (!SphereVisible(planes, centre, radius)) {
            ++out.culled;
            continue;
        }
        InstanceData d = InstanceData::From(m, r->color);
        if (r->color.a < 1.0f)
            blended_.push_back(
                {d, r->mesh, r->sortingOrder, glm::dot(centre - out.cameraPosition, camForward)});
        else
            opaque_[static_cast<int>(r->mesh)].push_back(d);
    }

    for (int k = 0; k < kMeshKindCount; ++k) {
        if (opaque_[k].empty()) continue;
        out.opaqueRuns.push_back({static_cast<MeshKind>(k), static_cast<int>(out.instances.size()),
                                  static_cast<int>(opaque_[k].size())});
        out.instances.insert(out.instances.end(), opaque_[k].begin(), opaque_[k].end());
    }

    std::stable_sort(blended_.begin(), blended_.end(), [](const Blended& a, const Blended& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
    for (const Blended& b : blended_) {
        int index = static_cast<int>(out.instances.size());
        out.instances.push_back(b.data);
        // Neighbours of one kind share a draw call; the order between kinds is kept.
        if (!out.blendedRuns.empty() && out.blendedRuns.back().kind == b.kind)
            ++out.blendedRuns.back().count;
        else
            out.blendedRuns.push_back({b.kind, index, 1});
    }

    out.shadowFirst = static_cast<int>(out.instances.size());
    for (const BlobShadowProjector::Caster& c : casters_) {
        // The receivers a ray straight down from the caster can meet, in the order of the shapes: those
        // whose box reaches under it, from the grid, instead of every shape of the level.
        const glm::vec3 o = c.bounds.center;
        const float depth = shadows_.maxDistance;
        receivers_.clear();
        for (const MeshRenderer* r :
             index.Near({o - glm::vec3(0, depth * 0.5f, 0), {0, depth * 0.5f, 0}}, renderers)) {
            if (!r->visible || r->color.a <= 0.0f || r->castsBlobShadow || !r->receivesBlobShadow) continue;
            const glm::mat4& m = r->transform().localToWorldMatrix();
            receivers_.push_back({m, Bounds::OfUnitCube(m), r->mesh, &r->transform()});
        }
        if (shadows_.Place(c, receivers_, out.instances)) ++out.shadowCount;
    }
}

}  // namespace eng

#pragma once
// RenderRegistry: the shapes, cameras and lights of one engine that are active and enabled right now.
// Components add themselves on enable and leave on disable, so drawing never walks the scene tree.
// One registry per Engine, created on first use and dropped once it is empty; it owns nothing.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Bounds.h"

namespace eng {

class Engine;
class MeshRenderer;
class Camera;
class DirectionalLight;
class Transform;

class RenderRegistry {
public:
    static RenderRegistry& Of(const Engine& engine);
    // The engine's registry if anything is registered, else nullptr (never creates one).
    static const RenderRegistry* Find(const Engine& engine);

    void Add(MeshRenderer& r);
    void Remove(MeshRenderer& r);
    void Add(Camera& c);
    void Remove(Camera& c);
    void Add(DirectionalLight& l);
    void Remove(DirectionalLight& l);

    // Unordered: removal swaps the last entry into the gap.
    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // The camera that draws: highest depth, then the most recently enabled; nullptr when none.
    Camera* ActiveCamera() const;
    // The scene's sun: the earliest enabled light still on, or nullptr.
    DirectionalLight* ActiveLight() const;

    // The distance along the ray (direction of unit length) to the nearest visible shape on a layer in
    // layerMask (bit n = layer n) within maxDistance, skipping shapes under `skip` (may be null); each
    // shape counts as its whole box. A shape whose box holds the origin is not hit. -1 when none is.
    float Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                  const Transform* skip = nullptr) const;
    // For many rays inside one region: the visible shapes on a layer in layerMask whose world box meets
    // `region`, in the order Raycast looks at them (one walk over every shape instead of one per ray), and
    // a Raycast among those only, which gives what Raycast gives for a ray that stays inside the region.
    std::vector<const MeshRenderer*> ShapesMeeting(const Bounds& region, uint32_t layerMask) const;
    static float Raycast(const std::vector<const MeshRenderer*>& among, const glm::vec3& origin,
                         const glm::vec3& direction, float maxDistance, const Transform* skip = nullptr);

private:
    explicit RenderRegistry(const Engine* engine) : engine_(engine) {}
    void DropIfEmpty();

    const Engine* engine_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<DirectionalLight*> lights_;
    uint64_t enableCounter_ = 0;
};

}  // namespace eng

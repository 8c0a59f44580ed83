#pragma once
// RenderRegistry: the shapes, cameras and lights of one engine that are active and enabled right now.
// Components add themselves on enable and leave on disable, so drawing never walks the scene tree.
// One registry per Engine, created on first use and dropped once it is empty; it owns nothing.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/Bounds.h"

namespace eng {

class Engine;
class MeshRenderer;
class Camera;
class DirectionalLight;
class Transform;
class ShapeIndex;  // engine/render/internal/ShapeIndex.h

class RenderRegistry {
public:
    ~RenderRegistry();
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
    // Looks only at the shapes near the ray (see Near).
    float Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                  const Transform* skip = nullptr) const;
    // For many rays inside one region: the visible shapes on a layer in layerMask whose world box meets
    // `region`, in the order Raycast looks at them, and a Raycast among those only, which gives what
    // Raycast gives for a ray that stays inside the region.
    std::vector<const MeshRenderer*> ShapesMeeting(const Bounds& region, uint32_t layerMask) const;
    // Every shape whose world box may meet `region` (some that do not, too), in the order of renderers():
    // from a grid of the shapes that stand still, so the cost follows what is near, not the level's size.
    // The list lives until the next call.
    const std::vector<const MeshRenderer*>& Near(const Bounds& region) const;
    // Once a drawn frame: bins the shapes that appeared or have come to rest since the last call.
    void SettleIndex() const;
    // renderers()[i]'s world matrix from the index's compact copy while it stands still, else nullptr.
    const glm::mat4* StillWorld(size_t i) const;
    // The index itself, for the renderer's own per-frame walk (engine/render/internal/ShapeIndex.h).
    ShapeIndex& index() const { return *index_; }
    static float Raycast(const std::vector<const MeshRenderer*>& among, const glm::vec3& origin,
                         const glm::vec3& direction, float maxDistance, const Transform* skip = nullptr);

private:
    explicit RenderRegistry(const Engine* engine);
    void DropIfEmpty();

    const Engine* engine_;
    std::vector<MeshRenderer*> renderers_;
    // A cache over renderers_ that questions update.
    std::unique_ptr<ShapeIndex> index_;
    std::vector<Camera*> cameras_;
    std::vector<DirectionalLight*> lights_;
    uint64_t enableCounter_ = 0;
};

}  // namespace eng

#pragma once
// MeshRenderer: draws a built-in shape in one flat colour at its object's transform. Owned by its
// GameObject; the renderer finds it through RenderRegistry while it is active and enabled.
#include <glm/glm.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/MeshKind.h"
#include "engine/scene/Component.h"

namespace eng {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshKind kind, const glm::vec4& rgba = glm::vec4(1.0f)) : mesh(kind), color(rgba) {}

    MeshKind mesh = MeshKind::Box;
    glm::vec4 color{1.0f};  // RGBA in 0..1; alpha below 1 draws blended, after the opaque shapes
    bool visible = true;    // false hides the shape but keeps the component running
    // A soft dark disc on the first surface below this shape (racers). Shapes under this shape's parent
    // (its own model: wheels, cabin) do not catch it.
    bool castsBlobShadow = false;
    float blobShadowRadius = 0;  // world units; 0 takes it from the shape's bounds
    // Surfaces that blob shadows may land on (ground, ramps). Casters never receive.
    bool receivesBlobShadow = true;
    // Blended shapes draw in this order first, then back to front.
    int sortingOrder = 0;

    // The world box around the shape, from the current transform.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    friend class ShapeIndex;
    int registryIndex_ = -1;
};

}  // namespace eng

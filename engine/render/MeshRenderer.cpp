/*
 * Computes a shape's world box on demand from its transform, and registers the shape with
 * RenderRegistry while it is enabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderRegistry.h"
#include "engine/scene/Transform.h"

namespace eng {

Bounds MeshRenderer::bounds() const { return Bounds::OfUnitCube(transform().localToWorldMatrix()); }

void MeshRenderer::OnEnable() { RenderRegistry::Of(engine()).Add(*this); }
void MeshRenderer::OnDisable() { RenderRegistry::Of(engine()).Remove(*this); }

}  // namespace eng

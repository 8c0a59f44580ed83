#pragma once
// Renderer: draws the live scenes once per frame, owned by Engine. NullRenderer draws nothing (headless
// runs).
#include "engine/render/RenderStats.h"

namespace eng {
class Engine;
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(Engine& engine) = 0;
    // Figures of the last frame; all zero for a renderer that draws nothing.
    const RenderStats& stats() const { return stats_; }

protected:
    RenderStats stats_;
};
class NullRenderer : public Renderer {
public:
    void Render(Engine&) override {}
};
}  // namespace eng

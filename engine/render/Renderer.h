#pragma once
// Renderer: draws the live scenes once per frame. NullRenderer draws nothing (headless runs).
namespace eng {
class Engine;
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(Engine& engine) = 0;
};
class NullRenderer : public Renderer {
public:
    void Render(Engine&) override {}
};
}  // namespace eng

#pragma once
// GlRenderer: the OpenGL ES 3.0 renderer of a windowed engine: the 3D scene through the active camera,
// then every canvas of the UI, then the buffer swap. Owned by Engine (Engine::SetRenderer); it must be
// created after the engine's window and destroyed before it.
#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/RgbaImage.h"

namespace eng {

class GlRenderer : public Renderer {
public:
    // Throws std::runtime_error when the engine has no window (headless) or a shader does not build. Fonts
    // come from the resources' "fonts" folder (then the system's DejaVu folder); without them text is left
    // out with a warning.
    explicit GlRenderer(Engine& engine);
    ~GlRenderer() override;

    void Render(Engine& engine) override;

    // The next frame is read back into lastCapture() before the swap.
    void CaptureNextFrame();
    const RgbaImage& lastCapture() const;
    // The next frame is also written as a PNG to `path`; a failure is logged.
    void RequestScreenshot(std::string path);
    // While false, frames are neither drawn nor shown (a scripted capture skips to its moment quickly).
    void SetDrawing(bool drawing);

private:
    // The passes, the font atlas and the frame's draw lists (engine/render/internal/).
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng

#pragma once
// GlRenderer: the OpenGL ES 3.0 renderer of a windowed engine: the 3D scene through the active camera,
// then every canvas of the UI, then the buffer swap. Owned by Engine (Engine::SetRenderer); it must be
// created after the engine's window and destroyed before it.
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/UiDrawList.h"

namespace eng {

class GlFramePacer;
class GlScenePass;
class GlUiPass;
class GlyphAtlas;
class UiBatchBuilder;

class GlRenderer : public Renderer {
public:
    // Throws std::runtime_error when the engine has no window (headless) or a shader does not build. Fonts
    // come from the resources' "fonts" folder (then the system's DejaVu folder); without them text is left
    // out with a warning.
    explicit GlRenderer(Engine& engine);
    ~GlRenderer() override;

    void Render(Engine& engine) override;

    // The next frame is read back into lastCapture() before the swap.
    void CaptureNextFrame() { captureNext_ = true; }
    const RgbaImage& lastCapture() const { return capture_; }
    // The next frame is also written as a PNG to `path`; a failure is logged.
    void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
    // While false, frames are neither drawn nor shown (a scripted capture skips to its moment quickly).
    void SetDrawing(bool drawing) { drawing_ = drawing; }

    // Blob shadow tuning (strength, fade height …).
    DrawListBuilder& sceneBuilder() { return sceneBuilder_; }
    const DrawList& lastDrawList() const { return drawList_; }
    const UiDrawList& lastUiDrawList() const { return uiList_; }
    // nullptr when no font could be loaded.
    GlyphAtlas* glyphAtlas() { return atlas_.get(); }

private:
    DrawListBuilder sceneBuilder_;
    DrawList drawList_;
    std::unique_ptr<GlScenePass> scenePass_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<UiBatchBuilder> uiBuilder_;
    UiDrawList uiList_;
    std::unique_ptr<GlUiPass> uiPass_;
    std::unique_ptr<GlFramePacer> pacer_;
    bool captureNext_ = false;
    bool drawing_ = true;
    RgbaImage capture_;
    std::string screenshotPath_;
};

}  // namespace eng

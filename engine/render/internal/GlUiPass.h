#pragma once
// GlUiPass: draws a UiDrawList over the 3D picture with one program and the text atlas texture. Owns its
// program, buffers and texture; needs a current GL context for its whole life.
#include "engine/render/RenderStats.h"
#include "engine/render/internal/GlHandle.h"
#include "engine/render/internal/ShaderProgram.h"
#include "engine/render/internal/UiDrawList.h"

namespace eng {

class GlyphAtlas;

class GlUiPass {
public:
    // Throws std::runtime_error when the shader does not build.
    // The atlas (may be null: no text) must outlive the pass; its new glyphs are uploaded before drawing.
    explicit GlUiPass(GlyphAtlas* atlas);

    void Draw(const UiDrawList& list, int width, int height, RenderStats& stats);

private:
    void UploadAtlas();

    GlyphAtlas* atlas_;
    ShaderProgram program_;
    GlVertexArray vao_;
    GlBuffer vbo_;
    GlBuffer ibo_;
    GlTexture atlasTexture_;
    size_t vboCapacity_ = 0, iboCapacity_ = 0;
    GLint screenU_ = -1, atlasU_ = -1;
};

}  // namespace eng

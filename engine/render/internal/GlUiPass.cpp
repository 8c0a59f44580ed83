/*
 * Draws batched UI triangles over whatever the framebuffer already holds, taking text coverage
 * from a one-channel texture. The constructor records the vertex layout and allocates the texture
 * at the atlas's full size; Draw then sends changed atlas rows, streams the vertices and indices,
 * sets its own blend state and issues one indexed call per batch. The atlas's dirty row range
 * links the two classes: rasterising widens it and an upload here clears it, so glyphs must be
 * fetched before Draw runs.
 */
#include "engine/render/internal/GlUiPass.h"

#include "engine/render/internal/GlyphAtlas.h"
#include "engine/render/internal/ShaderSources.h"

namespace eng {

GlUiPass::GlUiPass(GlyphAtlas* atlas)
    : atlas_(atlas),
      program_("ui", shader_source::kUiVertex, shader_source::kUiFragment),
      vao_(GlVertexArray::Create()),
      vbo_(GlBuffer::Create()),
      ibo_(GlBuffer::Create()),
      atlasTexture_(GlTexture::Create()) {
    screenU_ = program_.Uniform("u_screen");
    atlasU_ = program_.Uniform("u_atlas");

    glBindVertexArray(vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
    // The vertex array remembers this index buffer binding, but not the GL_ARRAY_BUFFER one, which
    // each attribute captures when it is set up.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_.id());
    auto attrib = [](GLuint index, GLint size, GLenum type, GLboolean normalized, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, type, normalized, sizeof(UiVertex),
                              reinterpret_cast<void*>(offset));
    };
    attrib(0, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, position));
    attrib(1, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, uv));
    attrib(2, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, local));
    attrib(3, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, shape));
    attrib(4, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, fill));
    // Normalised bytes: a channel of 255 reaches the shader as 1.0.
    attrib(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, color));
    glBindVertexArray(0);

    // A 1x1 blank texture stands in when there is no atlas, so the sampler is always valid.
    glBindTexture(GL_TEXTURE_2D, atlasTexture_.id());
    // Rows are tightly packed bytes; the default alignment of 4 would misread widths that are not
    // a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int size = atlas_ ? atlas_->size() : 1;
    const uint8_t zero = 0;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas_ ? atlas_->bitmap().data() : &zero);
    if (atlas_) atlas_->MarkUploaded();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlUiPass::UploadAtlas() {
    // MarkUploaded leaves top at size and bottom at 0, so a clean atlas stops here.
    if (!atlas_ || atlas_->dirtyBottom() <= atlas_->dirtyTop()) return;
    int top = atlas_->dirtyTop(), rows = atlas_->dirtyBottom() - top, size = atlas_->size();
    glBindTexture(GL_TEXTURE_2D, atlasTexture_.id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Sends full-width rows only: top 10 and bottom 30 in a 1024 atlas upload 20 rows from byte
    // 10240.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, size, rows, GL_RED, GL_UNSIGNED_BYTE,
                    atlas_->bitmap().data() + static_cast<size_t>(top) * size);
    atlas_->MarkUploaded();
}

void GlUiPass::Draw(const UiDrawList& list, int width, int height, RenderStats& stats) {
    stats.uiQuads += list.quads;
    if (list.batches.empty()) return;
    UploadAtlas();

    glBindVertexArray(vao_.id());
    // StreamInto works on the bound targets; the index buffer came back with the vertex array,
    // this one has to be bound by hand.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
    StreamInto(GL_ARRAY_BUFFER, list.vertices.data(), list.vertices.size() * sizeof(UiVertex), vboCapacity_);
    StreamInto(GL_ELEMENT_ARRAY_BUFFER, list.indices.data(), list.indices.size() * sizeof(uint32_t),
               iboCapacity_);

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 = 1,
    // where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(screenU_, static_cast<float>(width), static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_.id());
    glUniform1i(atlasU_, 0);
    for (const UiBatch& b : list.batches) {
        // With a bound index buffer the last argument is a byte offset: firstIndex 6 becomes 24.
        glDrawElements(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.triangles += b.indexCount / 3;
    }
    // Depth testing and face culling stay off on return, so a pass that needs them has to enable
    // them itself.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace eng

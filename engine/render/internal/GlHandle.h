#pragma once
// GlHandle: move-only owner of one GL object name (buffer, vertex array, texture); deletes it on
// destruction. Needs a current GL context for both creation and destruction.
#include <GLES3/gl3.h>

#include <cstddef>
#include <utility>

namespace eng {

template <class Traits>
class GlHandle {
public:
    GlHandle() = default;
    static GlHandle Create() {
        GlHandle h;
        h.id_ = Traits::Create();
        return h;
    }
    ~GlHandle() { reset(); }
    GlHandle(GlHandle&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
    GlHandle& operator=(GlHandle&& o) noexcept {
        if (this != &o) {
            reset();
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    GLuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void reset() {
        if (id_) Traits::Destroy(id_);
        id_ = 0;
    }

private:
    GLuint id_ = 0;
};

struct GlBufferTraits {
    static GLuint Create() {
        GLuint id = 0;
        glGenBuffers(1, &id);
        return id;
    }
    static void Destroy(GLuint id) { glDeleteBuffers(1, &id); }
};
struct GlVertexArrayTraits {
    static GLuint Create() {
        GLuint id = 0;
        glGenVertexArrays(1, &id);
        return id;
    }
    static void Destroy(GLuint id) { glDeleteVertexArrays(1, &id); }
};
struct GlTextureTraits {
    static GLuint Create() {
        GLuint id = 0;
        glGenTextures(1, &id);
        return id;
    }
    static void Destroy(GLuint id) { glDeleteTextures(1, &id); }
};

using GlBuffer = GlHandle<GlBufferTraits>;

// Writes a frame's data into the buffer bound to `target`, growing it (by half again, so that a list
// growing a little each frame does not reallocate every frame) when `capacity` bytes are too few.
inline void StreamInto(GLenum target, const void* data, size_t bytes, size_t& capacity) {
    if (bytes > capacity) {
        capacity = bytes * 3 / 2;
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}
using GlVertexArray = GlHandle<GlVertexArrayTraits>;
using GlTexture = GlHandle<GlTextureTraits>;

}  // namespace eng

#include "engine/render/internal/GlFramePacer.h"

namespace eng {

namespace {
constexpr GLuint64 kWaitNanos = 1000000000;  // a GPU that takes a second for a frame is hung: go on
}

GlFramePacer::~GlFramePacer() {
    for (GLsync f : fences_) glDeleteSync(f);
}

void GlFramePacer::EndFrame() {
#ifdef __EMSCRIPTEN__
    // The browser draws a frame per animation frame and never lets the page queue more; WebGL also
    // forbids waiting on a fence.
    return;
#endif
    if (GLsync f = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) fences_.push_back(f);
    while (static_cast<int>(fences_.size()) > framesInFlight_) {
        GLsync oldest = fences_.front();
        fences_.pop_front();
        glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNanos);
        glDeleteSync(oldest);
    }
}

}  // namespace eng

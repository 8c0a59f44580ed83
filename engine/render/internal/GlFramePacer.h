#pragma once
// GlFramePacer: keeps the CPU at most a set number of frames ahead of the GPU with GL fences. A swap
// throttles on a real display, but an offscreen surface never does, and a software renderer would then
// queue frame after frame in memory. Owns its fences; needs a current GL context for its whole life.
#include <GLES3/gl3.h>

#include <deque>

namespace eng {

class GlFramePacer {
public:
    // framesInFlight: how many issued frames may still be unfinished on the GPU when EndFrame returns.
    explicit GlFramePacer(int framesInFlight = 2)
        : framesInFlight_(framesInFlight < 1 ? 1 : framesInFlight) {}
    ~GlFramePacer();
    GlFramePacer(const GlFramePacer&) = delete;
    GlFramePacer& operator=(const GlFramePacer&) = delete;

    // Call once the frame's commands are issued (after the swap): marks the frame and waits until no more
    // than framesInFlight frames are unfinished.
    void EndFrame();

private:
    int framesInFlight_;
    std::deque<GLsync> fences_;
};

}  // namespace eng

#pragma once
// RenderStats: what the renderer did in its last frame.
namespace eng {

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int instances = 0;  // 3D shapes drawn
    int culled = 0;     // 3D shapes outside the view
    int shadows = 0;    // blob shadow discs drawn
    int uiQuads = 0;    // UI rectangles and glyphs
    // CPU time of the rendering thread: building the frame's draw lists (our code only), and issuing the
    // GL calls (the driver's work on this thread included; a software renderer does its vertex work there).
    double prepareMicros = 0;
    double submitMicros = 0;
    double presentMicros = 0;  // the buffer swap and the wait for the GPU to keep up (the driver's)
};

}  // namespace eng

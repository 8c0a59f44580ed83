#pragma once
// FrameStats: per-frame figures of a running game, for `switchback --stats`: the engine thread's own CPU time
// per frame (all of the frame's work on that thread except the GL calls and the buffer swap, which are the
// driver's), the draw calls, and the wall time between frames, summed up as percentiles.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct RenderStats;

class FrameStats {
public:
    // Around each Engine::Step (or Frame).
    void BeginFrame();
    void EndFrame(const RenderStats& render);

    int frames() const { return static_cast<int>(ownMs_.size()); }
    // One JSON object: frames, firstFrameMs (from the program's start to the end of the first frame), and
    // ownCpuMs / frameMs / drawCalls with mean, p50, p90, p99 and max each.
    std::string Summary() const;

private:
    double cpuStart_ = 0;
    double wallStart_ = 0;
    double lastWallEnd_ = -1;
    double firstFrameMs_ = 0;
    std::vector<double> ownMs_, frameMs_, drawCalls_;
};

}  // namespace eng

#include "engine/app/FrameStats.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <numeric>

#include "engine/render/RenderStats.h"

namespace eng {

namespace {
double WallMs();
// Taken while the program's statics are set up, before main: the launch as near as the program can see it
// (only the dynamic loader's work comes before).
const double kLaunchMs = WallMs();

double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double WallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double Round3(double v) { return static_cast<double>(static_cast<int64_t>(v * 1000.0 + 0.5)) / 1000.0; }

nlohmann::json Spread(std::vector<double> v) {
    if (v.empty()) return nullptr;
    std::sort(v.begin(), v.end());
    auto at = [&](double q) {
        return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
    };
    const double mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    return {{"mean", Round3(mean)},
            {"p50", Round3(at(0.5))},
            {"p90", Round3(at(0.9))},
            {"p99", Round3(at(0.99))},
            {"max", Round3(v.back())}};
}
}  // namespace

void FrameStats::BeginFrame() {
    cpuStart_ = ThreadCpuMs();
    wallStart_ = WallMs();
}

void FrameStats::EndFrame(const RenderStats& render) {
    const double cpu = ThreadCpuMs() - cpuStart_;
    const double driver = (render.submitMicros + render.presentMicros) / 1000.0;
    ownMs_.push_back(std::max(0.0, cpu - driver));
    drawCalls_.push_back(render.drawCalls);
    const double end = WallMs();
    // From the end of one frame to the end of the next (the first frame: its own length).
    frameMs_.push_back(end - (lastWallEnd_ < 0 ? wallStart_ : lastWallEnd_));
    if (lastWallEnd_ < 0) firstFrameMs_ = end - kLaunchMs;
    lastWallEnd_ = end;
}

std::string FrameStats::Summary() const {
    nlohmann::json out = {{"frames", frames()},
                          {"firstFrameMs", Round3(firstFrameMs_)},
                          {"ownCpuMs", Spread(ownMs_)},
                          {"frameMs", Spread(frameMs_)},
                          {"drawCalls", Spread(drawCalls_)}};
    return out.dump();
}

}  // namespace eng

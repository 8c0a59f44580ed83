#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/app/FrameStats.h"
#include "engine/render/RenderStats.h"

// Frame figures: the draw calls of each frame as given, spread into percentiles; own time never negative.
TEST(FrameStatsTest, SummarySpreadsTheFramesFigures) {
    eng::FrameStats stats;
    for (int calls : {4, 8, 8, 12}) {
        stats.BeginFrame();
        eng::RenderStats r;
        r.drawCalls = calls;
        r.submitMicros = 1e6;  // more than the frame took: the driver's share cannot make own time negative
        stats.EndFrame(r);
    }
    const nlohmann::json j = nlohmann::json::parse(stats.Summary());
    EXPECT_EQ(j["frames"], 4);
    EXPECT_DOUBLE_EQ(j["drawCalls"]["mean"].get<double>(), 8.0);
    EXPECT_DOUBLE_EQ(j["drawCalls"]["p50"].get<double>(), 8.0);
    EXPECT_DOUBLE_EQ(j["drawCalls"]["max"].get<double>(), 12.0);
    EXPECT_DOUBLE_EQ(j["ownCpuMs"]["max"].get<double>(), 0.0);
    EXPECT_GT(j["firstFrameMs"].get<double>(), 0.0);
    EXPECT_GE(j["frameMs"]["p99"].get<double>(), j["frameMs"]["p50"].get<double>());
}

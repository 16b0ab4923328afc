#include "engine/core/frame_times.h"

#include <gtest/gtest.h>

#include "tests/support/frame_step.h"

using engine::FrameTimes;

namespace {
using testing_support::kFrame;
}

// The 99th percentile leaves out the slowest 1 % of the frames, and no more.
TEST(FrameTimes, ThePercentileLeavesOutTheSlowestOnePercent) {
    FrameTimes one, two;
    for (int i = 0; i < 99; ++i) {
        one.Add(0.010f, kFrame);
        two.Add(0.010f, kFrame);
    }
    one.Add(0.050f, kFrame);  // 1 of 100
    two.Add(0.050f, kFrame);
    two.Add(0.050f, kFrame);  // 2 of 101
    EXPECT_FLOAT_EQ(one.Percentile99(), 0.010f);
    EXPECT_FLOAT_EQ(two.Percentile99(), 0.050f);
    EXPECT_FLOAT_EQ(two.Last(), 0.050f);
    EXPECT_EQ(two.FramesAdded(), 101u);
}

// The overlay's percentile covers the last seconds; the run's, every frame.
TEST(FrameTimes, OldFramesLeaveTheRecentPercentileButNotTheRuns) {
    FrameTimes times;
    EXPECT_EQ(times.Percentile99(), 0);
    EXPECT_EQ(times.RunPercentile99(), 0);
    for (int i = 0; i < 10; ++i) times.Add(0.080f, kFrame);
    for (int i = 0; i < 6 * 60; ++i) times.Add(0.002f, kFrame);  // six seconds of quick frames
    EXPECT_FLOAT_EQ(times.Percentile99(), 0.002f);
    EXPECT_NEAR(times.RunPercentile99(), 0.080f, 2 * FrameTimes::kRunResolution);
    times.Add(2.f, kFrame);
    EXPECT_FLOAT_EQ(times.Last(), 2.f);
    EXPECT_LE(times.RunPercentile99(), FrameTimes::kRunLongest);
}

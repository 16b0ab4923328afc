/*
 * Steps an engine by hand and checks that the overlay's label follows the FrameTimes switch, its
 * figures and the refresh interval. The samples are added directly, so the expected texts do not
 * depend on real timing.
 */
#include "engine/ui/frame_time_overlay.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/frame_times.h"
#include "tests/support/frame_step.h"

using engine::FrameTimeOverlay;
using engine::FrameTimes;

namespace {
using testing_support::kFrame;

bool Shown(const FrameTimeOverlay& overlay) {
    return overlay.label()->gameObject().activeInHierarchy();
}
}  // namespace

TEST(FrameTimeOverlay, FollowsTheSwitchAndShowsTheFiguresOfTheLastSeconds) {
    engine::Engine e;
    auto& times = e.AddSystem<FrameTimes>();
    FrameTimeOverlay& overlay = FrameTimeOverlay::Add(e);
    e.Step(kFrame);
    EXPECT_FALSE(Shown(overlay));

    // One slow frame in 100 leaves p99 at 4.2 ms, and in the middle of the run it is not the
    // newest sample either.
    for (int i = 0; i < 100; ++i) times.Add(i == 50 ? 0.0123f : 0.0042f, kFrame);
    times.ToggleShown();
    e.Step(kFrame);
    EXPECT_TRUE(Shown(overlay));
    EXPECT_EQ(overlay.label()->text, "frame 4.2 ms   p99 4.2 ms");

    times.Add(0.0123f, kFrame);  // now 2 of 101 frames are slow
    e.Step(kFrame);
    EXPECT_EQ(overlay.label()->text, "frame 4.2 ms   p99 4.2 ms") << "refreshed only four times a second";
    // Enough steps to reach the next refresh, where the newest sample is the slow one and p99 has
    // risen with it.
    for (int i = 0; i < 15; ++i) e.Step(kFrame);
    EXPECT_EQ(overlay.label()->text, "frame 12.3 ms   p99 12.3 ms");

    times.ToggleShown();
    e.Step(kFrame);
    EXPECT_FALSE(Shown(overlay));
}

TEST(FrameTimeOverlay, ShowsNothingWithoutFrameTimes) {
    engine::Engine e;
    FrameTimeOverlay& overlay = FrameTimeOverlay::Add(e);
    e.Step(kFrame);
    EXPECT_FALSE(Shown(overlay));
}

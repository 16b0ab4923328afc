#include "game/config/timestamp_frame.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/engine.h"

TEST(TimestampFrame, RefreshesOnceAtTheEndOfEachFrameAndOnlyTheFirstStays) {
    engine::WallClock::Simulate(5999);
    TimestampFrame::OnBeforeSceneLoadRuntimeMethod();
    EXPECT_EQ(TimestampFrame::TimestampMili, 5999);
    EXPECT_EQ(TimestampFrame::TimestampSecond, 5);

    engine::Engine e;
    auto& first = e.CreateScene("a").CreateObject("clock").AddComponent<TimestampFrame>();
    auto& second = e.CreateScene("b").CreateObject("clock").AddComponent<TimestampFrame>();
    auto secondHandle = second.handle<TimestampFrame>();
    engine::WallClock::Advance(1.5);
    EXPECT_EQ(TimestampFrame::TimestampSecond, 5);  // within the frame: the last refresh
    e.Step(1.f / 60);
    EXPECT_EQ(TimestampFrame::TimestampMili, 7499);
    EXPECT_FALSE(secondHandle);
    EXPECT_FALSE(first.IsDestroyed());

    e.Destroy(first);
    e.Step(1.f / 60);
    engine::WallClock::Advance(10);
    e.Step(1.f / 60);
    EXPECT_EQ(TimestampFrame::TimestampMili, 7499);  // nobody takes over
    engine::WallClock::UseSystemClock();
}

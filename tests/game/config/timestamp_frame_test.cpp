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
    EXPECT_TRUE(TimestampFrame::Activated(e));
    engine::WallClock::UseSystemClock();
}

// Another engine in the process (the next test of a program, a second game) has a clock of its
// own that stays and refreshes, whatever the first engine's clock did.
TEST(TimestampFrame, TheFirstClockOfEachEngineStays) {
    engine::WallClock::Simulate(1000);
    engine::Engine first;
    first.CreateScene("a").CreateObject("clock").AddComponent<TimestampFrame>();
    first.Step(1.f / 60);
    engine::Engine second;
    EXPECT_FALSE(TimestampFrame::Activated(second));
    auto clock =
        second.CreateScene("b").CreateObject("clock").AddComponent<TimestampFrame>().handle<TimestampFrame>();
    EXPECT_TRUE(TimestampFrame::Activated(second));
    engine::WallClock::Advance(2);
    second.Step(1.f / 60);
    EXPECT_TRUE(clock);
    EXPECT_EQ(TimestampFrame::TimestampMili, 3000);
    engine::WallClock::UseSystemClock();
}

/*
 * Runs coroutines as sequences on a component and checks when they resume, what cancels them and
 * where their errors go. StartSequence runs the body up to its first wait; after that Engine::Step
 * resumes it as game time or frames pass. The coroutines write marks into their host's log, and
 * the tests compare those marks with the number of frames run.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "tests/support/frame_step.h"

using engine::Engine;
using engine::Sequence;

namespace {

using testing_support::kFrame;

struct Host : engine::Component {
    std::vector<std::string> log;

    // The mark is taken by value so that it is copied into the coroutine's own frame; a reference
    // to the caller's temporary would dangle by the time the wait ends.
    Sequence WaitThenMark(float seconds, std::string mark) {
        co_await engine::WaitSeconds{seconds};
        log.push_back(mark);
    }
    Sequence Frames() {
        log.push_back("begin");
        co_await engine::WaitFrame{};
        log.push_back("next frame");
        co_await engine::WaitEndOfFrame{};
        log.push_back("end of frame");
    }
    Sequence Nested() {
        co_await WaitThenMark(0.5f, "inner");
        log.push_back("outer");
    }
    Sequence Failing() {
        // Waiting first makes the error come up inside a later Step and not inside StartSequence.
        co_await engine::WaitFrame{};
        throw std::runtime_error("sequence failed");
    }
};

struct Fixture {
    // Must stay above `host`, whose initializer uses it.
    Engine e;
    Host& host = e.CreateScene("test").CreateObject("host").AddComponent<Host>();
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) e.Step(kFrame);
    }
};

}  // namespace

TEST(Sequence, WaitsGameSecondsAndStopsWithTimeScaleZero) {
    Fixture f;
    f.host.StartSequence(f.host.WaitThenMark(1.f, "done"));
    f.Run(30);
    engine::Time::SetTimeScale(0);
    f.Run(600);  // ten real seconds with game time stopped
    EXPECT_TRUE(f.host.log.empty());
    engine::Time::SetTimeScale(1);
    // 30 + 29 frames are 59/60 s, just short of the wait. Two more pass it with a frame to spare
    // for rounding.
    f.Run(29);
    EXPECT_TRUE(f.host.log.empty());
    f.Run(2);
    EXPECT_EQ(f.host.log, std::vector<std::string>{"done"});  // resumed where it stopped
}

TEST(Sequence, RunsAtOnceThenFrameByFrame) {
    Fixture f;
    f.host.StartSequence(f.host.Frames());
    EXPECT_EQ(f.host.log, std::vector<std::string>{"begin"});
    f.Run(1);
    EXPECT_EQ(f.host.log, (std::vector<std::string>{"begin", "next frame", "end of frame"}));
}

TEST(Sequence, AwaitsANestedSequence) {
    Fixture f;
    f.host.StartSequence(f.host.Nested());
    f.Run(29);
    EXPECT_TRUE(f.host.log.empty());
    f.Run(2);
    EXPECT_EQ(f.host.log, (std::vector<std::string>{"inner", "outer"}));
}

TEST(Sequence, StopAllAndDestroyingTheHostCancel) {
    Fixture f;
    f.host.StartSequence(f.host.WaitThenMark(0.1f, "a"));
    f.host.StartSequence(f.host.WaitThenMark(0.1f, "b"));
    f.host.StopAllSequences();
    // Thirty frames are 0.5 s, five times the wait, so a sequence still alive would have left its
    // mark.
    f.Run(30);
    EXPECT_TRUE(f.host.log.empty());
    EXPECT_EQ(f.e.RunningSequenceCount(), 0u);

    f.host.StartSequence(f.host.WaitThenMark(0.1f, "c"));
    f.e.Destroy(f.host.gameObject());
    f.Run(30);
    // The host is gone by now, so only the engine is asked, not the host's log.
    EXPECT_EQ(f.e.RunningSequenceCount(), 0u);
}

TEST(Sequence, AnErrorEndsItAndIsLogged) {
    Fixture f;
    engine::Log::Capture capture;
    f.host.StartSequence(f.host.Failing());
    f.Run(3);
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{"sequence failed"});
    EXPECT_EQ(f.e.RunningSequenceCount(), 0u);
}

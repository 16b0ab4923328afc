// Two engines in one process: each keeps its own clock, application facts and posted work, and
// the facades read the one that is running.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/main_thread.h"
#include "engine/core/platform.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"
#include "tests/support/frame_step.h"

using engine::Application;
using engine::Engine;
using engine::MainThread;
using engine::Time;

namespace {

using testing_support::kFrame;

// What the facades said to this component's hooks.
struct Clockwatcher : engine::Component {
    // Frame numbers as the static facades gave them, not as read from a known engine, so they show
    // which engine was current while each hook ran.
    std::vector<long long> awakeAt, startAt, updates;
    std::vector<double> times;
    bool doneWaiting = false;

    void Awake() override { awakeAt.push_back(Time::frameCount()); }
    void Start() override { startAt.push_back(Time::frameCount()); }
    void Update() override {
        updates.push_back(Time::frameCount());
        times.push_back(Time::time());
    }
    // Waits on the clock of the engine that runs the sequence. The coroutine writes to this
    // component when it resumes, so the component must still exist then.
    engine::Sequence WaitSeconds(float seconds) {
        co_await engine::WaitSeconds{seconds};
        doneWaiting = true;
    }
};

// Quits, or posts work, in its first update.
struct FirstUpdate : engine::Component {
    bool quit = false;
    // Null means that nothing is posted. Otherwise the list must outlive the engine's queue, since
    // the posted work writes to it.
    std::vector<std::string>* ran = nullptr;
    std::string name;
    bool done = false;

    void Update() override {
        if (done) return;
        done = true;
        if (quit) Application::Quit();
        // Copies the pointer and the name into the work, which runs in a later frame and so
        // doesn't depend on this component still being there.
        if (ran) MainThread::Post([ran = ran, name = name] { ran->push_back(name); });
    }
};

// The smallest platform: every frame is kFrame long.
struct Frames : engine::Platform {
    // Never asks to stop, so a loop ends only by a quit request or its frame limit.
    bool BeginFrame(Engine&) override { return true; }
    float FrameSeconds() const override { return kFrame; }
    void EndFrame(Engine&) override {}
};

Clockwatcher& Watch(Engine& e) {
    return e.CreateScene("test").CreateObject("watcher").AddComponent<Clockwatcher>();
}

}  // namespace

TEST(EngineState, TwoEnginesKeepTheirOwnClocks) {
    Engine a;
    Clockwatcher& inA = Watch(a);
    Engine b;  // the current engine from here on, between frames
    Clockwatcher& inB = Watch(b);
    {
        // Makes `a` current for this scope only, so the time scale goes to `a`; afterwards the
        // facades read `b` again.
        Engine::MadeCurrent current(a);
        Time::SetTimeScale(0.5f);
    }
    // Two frames of waiting: the three steps of `a` would be enough if the clocks were shared,
    // while the single step of `b` is not. The second step of `b`, at the end, completes it.
    inB.StartSequence(inB.WaitSeconds(2 * kFrame));
    for (int i = 0; i < 3; ++i) a.Step(kFrame);
    b.Step(kFrame);

    EXPECT_EQ(inA.updates, (std::vector<long long>{1, 2, 3}));
    EXPECT_EQ(inB.updates, (std::vector<long long>{1}));
    // Three frames at half scale make 1.5 * kFrame of game time, though the frame count still goes
    // up by one per step.
    EXPECT_NEAR(inA.times.back(), 3 * kFrame * 0.5, 1e-6);
    EXPECT_NEAR(inB.times.back(), kFrame, 1e-6);
    EXPECT_FALSE(inB.doneWaiting) << "a's frames are not b's time";
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(a.time().frameCount, 3);
    EXPECT_EQ(a.time().timeScale, 0.5f);

    // A component added to a between frames wakes on a's clock, whichever engine is current.
    Clockwatcher& late = a.PersistentScene().CreateObject("late").AddComponent<Clockwatcher>();
    a.Step(kFrame);
    // Awake ran when the component was added, with `a` at frame 3 (`b` was at 1); Start waited for
    // the next step of `a`, frame 4.
    EXPECT_EQ(late.awakeAt, (std::vector<long long>{3}));
    EXPECT_EQ(late.startAt, (std::vector<long long>{4}));
    b.Step(kFrame);
    EXPECT_TRUE(inB.doneWaiting);
}

TEST(EngineState, AQuitRequestStopsOnlyItsOwnEngine) {
    Engine a;
    a.CreateScene("test").CreateObject("quitter").AddComponent<FirstUpdate>().quit = true;
    Engine b;
    Watch(b);
    Frames platform;

    // The quit comes from an update inside this frame, which still finishes and returns true. The
    // next call returns false without running a frame, so the count of `a` stays at 1.
    EXPECT_TRUE(engine::RunOneFrame(a, platform));
    EXPECT_TRUE(a.application().quitRequested);
    EXPECT_FALSE(b.application().quitRequested);
    EXPECT_FALSE(Application::QuitRequested()) << "b is current";
    EXPECT_FALSE(engine::RunOneFrame(a, platform));
    EXPECT_EQ(engine::RunFrameLoop(b, platform, 5), 5);
    EXPECT_EQ(a.time().frameCount, 1);
}

TEST(EngineState, EachEngineRunsOnlyTheWorkPostedInIt) {
    std::vector<std::string> ran;
    Engine a;
    auto& poster = a.CreateScene("test").CreateObject("poster").AddComponent<FirstUpdate>();
    poster.ran = &ran;
    poster.name = "from a's frame";
    Engine b;
    MainThread::Post([&] { ran.push_back("between b's frames"); });

    // Stepping makes `a` current for the length of the frame, so a Post from its update lands in
    // its own queue even though `b` is current outside.
    a.Step(kFrame);  // posts for its next frame
    EXPECT_EQ(a.mainThread().PendingCount(), 1U);
    EXPECT_EQ(b.mainThread().PendingCount(), 1U);
    for (int i = 0; i < 3; ++i) b.Step(kFrame);
    EXPECT_EQ(ran, std::vector<std::string>{"between b's frames"});
    // Runs the work posted a frame earlier. The poster's `done` flag keeps it from posting again,
    // which is why both queues end up empty.
    a.Step(kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"between b's frames", "from a's frame"}));
    EXPECT_EQ(a.mainThread().PendingCount() + b.mainThread().PendingCount(), 0U);
}

TEST(EngineState, TheEngineMadeLastIsCurrentUntilAnotherIsMadeCurrentOrItGoes) {
    // std::optional lets each engine be destroyed at a chosen moment, and std::in_place builds it
    // where it stays, so its address can be compared.
    std::optional<Engine> a(std::in_place);
    EXPECT_EQ(Engine::current(), &*a);
    std::optional<Engine> b(std::in_place);
    EXPECT_EQ(Engine::current(), &*b);
    {
        Engine::MadeCurrent useA(*a);
        EXPECT_EQ(Engine::current(), &*a);
        {
            Engine::MadeCurrent useB(*b);
            EXPECT_EQ(Engine::current(), &*b);
        }
        EXPECT_EQ(Engine::current(), &*a);
        // When useA ends it would normally bring back `b`. With `b` destroyed, it must leave `a`
        // current rather than a pointer to a dead engine.
        b.reset();  // the engine current before this scope goes while it runs
    }
    EXPECT_EQ(Engine::current(), &*a) << "not the engine that went";
    b.emplace();
    a.reset();
    EXPECT_EQ(Engine::current(), &*b);
    b.reset();
    EXPECT_EQ(Engine::current(), nullptr);
}

TEST(EngineState, WithoutAnEngineTheProcessKeepsWhatTheNextEngineStartsFrom) {
    // This state belongs to the process and outlasts a test, so it is reset here and again at the
    // end to keep tests independent of their order.
    Engine::ResetStateWithoutEngine();
    std::vector<std::string> ran;
    Application::SetPersistentDataPath("/data/before");
    Application::SetScreenSize(320, 480);
    Application::Quit();
    MainThread::Post([&] { ran.push_back("posted before the engine"); });
    {
        Engine e;
        // The new engine takes over the path, the screen size and the waiting work, but not the
        // quit request, which would otherwise stop it before its first frame.
        EXPECT_EQ(Application::PersistentDataPath(), "/data/before");
        EXPECT_EQ(Application::ScreenWidth(), 320);
        EXPECT_FALSE(Application::QuitRequested()) << "an engine starts without a quit request";
        Application::SetPersistentDataPath("/data/engine");
        Time::SetTimeScale(0);
        e.Step(kFrame);
        EXPECT_EQ(ran, std::vector<std::string>{"posted before the engine"});
        // No step follows, so this never runs: it is dropped with the engine instead of passing to
        // the process's queue.
        MainThread::Post([&] { ran.push_back("left in the engine"); });
    }
    // With the engine gone the facades read the process's own values again: the path set before
    // it, a time scale of 1 despite the 0 set inside, and the quit request made at the start.
    EXPECT_EQ(Application::PersistentDataPath(), "/data/before");
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(MainThread::PendingCount(), 0U) << "an engine's work goes with it";
    EXPECT_TRUE(Application::QuitRequested());
    Engine::ResetStateWithoutEngine();
    EXPECT_EQ(Application::PersistentDataPath(), ".");
    EXPECT_FALSE(Application::QuitRequested());
}

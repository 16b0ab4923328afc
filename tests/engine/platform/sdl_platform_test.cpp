/*
 * Feeds SDL events to the platform and checks what reaches the engine: touches in Input, pause and
 * focus notifications in a spy component, frame durations and the overlay key. Each test pushes
 * events into SDL's queue and then runs frames, because the events are taken in by the frame loop
 * and not when pushed. The window is offscreen, so time is simulated and durations can be checked
 * exactly. The last test stands apart from the fixture and asks for a window where no display
 * exists.
 */
#include "engine/platform/sdl/sdl_platform.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/frame_times.h"
#include "engine/input/input.h"
#include "tests/engine/core/spy.h"
#include "tests/engine/platform/render_fixture.h"

using engine::TouchPhase;
using engine::Vec2;

namespace {

class SdlPlatformTest : public ::testing::Test {
protected:
    testing_support::HookLog log;  // outlives the spy, which logs while the engine goes
    engine::SdlPlatform platform{testing_support::Offscreen()};
    engine::Engine engine;
    engine::Input& input = engine.AddSystem<engine::Input>();

    // SDL_PushEvent returns 1 when the event was queued, 0 when it was filtered out and a negative
    // number on error. The assertion leaves this helper, not the test that called it.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the position has to go into the member that belongs to the
        // event type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    void Window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        e.window.windowID = platform.window()->id();
        Push(e);
    }
    long long Frames(int n = 1) { return engine::RunFrameLoop(engine, platform, n); }
    const engine::Touch& OnlyTouch() {
        // A failed expectation does not stop here, so GetTouch(0) is called even when the count is
        // wrong.
        EXPECT_EQ(input.touchCount(), 1);
        return input.GetTouch(0);
    }
    void AddSpy() {
        engine.CreateScene("spy").CreateObject("spy").AddComponent<testing_support::Spy>(log, "s");
    }
    // The pause and focus notifications since the last look.
    void ExpectNotified(std::vector<std::string> lines) {
        // Other hooks the spy logs are filtered out, but the whole log is cleared below, so the
        // next check starts from nothing.
        std::vector<std::string> notified;
        for (const std::string& l : log.lines)
            if (l.find("Pause") != std::string::npos || l.find("Resume") != std::string::npos ||
                l.find("Focus") != std::string::npos)
                notified.push_back(l);
        EXPECT_EQ(notified, lines);
        log.lines.clear();
    }
};

TEST_F(SdlPlatformTest, ScreenIsTheReferenceSizeOffscreen) {
    EXPECT_TRUE(platform.window()->offscreen());
    EXPECT_EQ(engine::Application::ScreenWidth(), 750);
    EXPECT_EQ(engine::Application::ScreenHeight(), 1334);
}

TEST_F(SdlPlatformTest, LeftMouseButtonIsFingerZeroWithTheOriginAtTheBottomLeft) {
    // SDL's y runs down from the top and a touch's runs up from the bottom: 334 in a window 1334
    // high becomes 1000.
    Mouse(SDL_MOUSEBUTTONDOWN, 375, 334);
    Frames();
    EXPECT_EQ(OnlyTouch().fingerId, 0);
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Began);
    EXPECT_EQ(OnlyTouch().position, (Vec2{375, 1000}));

    Mouse(SDL_MOUSEMOTION, 400, 434);
    Frames();
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Moved);
    EXPECT_EQ(OnlyTouch().position, (Vec2{400, 900}));

    // No event is pushed here; the finger stays down and its phase turns from Moved to Stationary.
    Frames();
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Stationary);

    Mouse(SDL_MOUSEBUTTONUP, 400, 434);
    Frames();
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Ended);
}

TEST_F(SdlPlatformTest, MouseMovesWithoutTheButtonAreNoFinger) {
    Mouse(SDL_MOUSEMOTION, 100, 100);
    Frames();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlPlatformTest, TouchFingersTakeIdsFromOneInWindowFractions) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 7;
    // SDL's finger ids can be any number. The engine numbers them from 1 in the order they go
    // down, so 9001 becomes 1 and 9002 becomes 2, and 0 stays with the mouse.
    e.tfinger.fingerId = 9001;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    Push(e);
    // The event is reused, so type and y carry over. A y of 0.25 from the top is 0.75 from the
    // bottom, 1000.5 of 1334 pixels.
    e.tfinger.fingerId = 9002;
    e.tfinger.x = 0.1f;
    Push(e);
    Frames();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_NEAR(input.GetTouch(0).position.x, 375, 0.01f);
    EXPECT_NEAR(input.GetTouch(0).position.y, 1334 * 0.75f, 0.01f);
    EXPECT_EQ(input.GetTouch(1).fingerId, 2);

    e.type = SDL_FINGERUP;
    e.tfinger.fingerId = 9001;
    Push(e);
    Frames();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // The second finger has no event in this frame and must not be ended along with the first.
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);
}

TEST_F(SdlPlatformTest, MinimiseAndRestorePauseAndFocusInOrder) {
    AddSpy();
    Frames();
    // Drops what the spy logged while starting, so only the window events below count.
    log.lines.clear();
    Window(SDL_WINDOWEVENT_FOCUS_LOST);  // window managers send this around a minimise too
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Frames();
    ExpectNotified({"s.FocusLost", "s.Pause"});
    EXPECT_TRUE(platform.isPaused());

    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frames();
    // Focus is reported before the resume although the restore event was pushed first: the order
    // of notifications is fixed and does not follow the queue.
    ExpectNotified({"s.FocusGained", "s.Resume"});

    // Losing focus without a minimise brings no pause, and a loss and gain within one frame are
    // both reported instead of cancelling out.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frames();
    ExpectNotified({"s.FocusLost", "s.FocusGained"});
}

TEST_F(SdlPlatformTest, CloseSendsTheGameToTheBackgroundThenEndsTheLoop) {
    AddSpy();
    Frames();
    log.lines.clear();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // Five frames are allowed, but the quit ends the loop at once and it returns 0. The pause
    // comes before the focus loss here, the reverse of a minimise.
    EXPECT_EQ(Frames(5), 0);
    ExpectNotified({"s.Pause", "s.FocusLost"});
}

TEST_F(SdlPlatformTest, FocusLossCancelsTheFingerDown) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Frames();
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Frames();
    // The button was never released, so the touch is reported as Canceled and not as Ended.
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Canceled);
}

TEST_F(SdlPlatformTest, OffscreenFramesAreSixtiethsOfSimulatedTime) {
    // The arithmetic below holds only for a simulated clock; a real one would add the machine's
    // own delays.
    ASSERT_TRUE(engine::WallClock::IsSimulated());
    std::int64_t before = engine::WallClock::NowMillis();
    Frames(60);
    EXPECT_FLOAT_EQ(platform.FrameSeconds(), 1.f / 60.f);
    EXPECT_NEAR(static_cast<double>(engine::WallClock::NowMillis() - before), 1000, 1);
}

TEST_F(SdlPlatformTest, OffscreenFramesTakeTheDurationsGiven) {
    // The keys count frames from 0 within the loop: frames 1 and 2 get the given lengths, while 0
    // and 3 keep the usual sixtieth.
    platform.SetFrameDurations({{1, 0.25f}, {2, 0.125f}});
    std::int64_t before = engine::WallClock::NowMillis();
    std::vector<float> seconds;
    engine::RunFrameLoop(engine, platform, 4, [&](long long) {
        seconds.push_back(platform.FrameSeconds());
        return true;
    });
    EXPECT_EQ(seconds, (std::vector<float>{1.f / 60, 0.25f, 0.125f, 1.f / 60}));
    // 250 + 125 ms for the two given frames and 2000 / 60 = 33.3 ms for the other two, about 408
    // ms; the tolerance covers whole milliseconds.
    EXPECT_NEAR(static_cast<double>(engine::WallClock::NowMillis() - before), 375 + 2000.0 / 60, 1);
}

// F3 switches the frame-time overlay; held down, the key's repeats do not flicker it.
TEST_F(SdlPlatformTest, F3SwitchesTheFrameTimeOverlay) {
    auto& times = engine.AddSystem<engine::FrameTimes>();
    auto press = [&](SDL_Keycode key, bool repeat) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        Push(e);
    };
    press(SDLK_F3, false);
    Frames();
    EXPECT_TRUE(times.shown());
    // Neither a repeat of F3 nor a different key may switch the overlay, so it is still shown
    // after both.
    press(SDLK_F3, true);
    press(SDLK_F4, false);
    Frames();
    EXPECT_TRUE(times.shown());
    press(SDLK_F3, false);
    Frames();
    EXPECT_FALSE(times.shown());
    EXPECT_EQ(times.FramesAdded(), 0u) << "offscreen frames take no real time to report";
}

}  // namespace

// With no display a window is refused, rather than drawn by a fallback driver nobody sees.
TEST(SdlWindowWithoutDisplay, IsRefused) {
    // With the driver variable unset SDL picks a driver by itself, and with no Wayland display
    // named either, the X server named below is the one left to try.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
    setenv("DISPLAY", ":4242", 1);  // no server there
    EXPECT_THROW(engine::SdlWindow window(engine::SdlWindowSettings{}), std::runtime_error);
}

#pragma once
// The window platform: an SDL window with an OpenGL context, its events turned into the
// engine's fingers and pause/focus notifications, and frames paced at the application's
// target frame rate with real frame times.
//
// Offscreen mode (SDL's offscreen driver, also chosen by SDL_VIDEODRIVER=offscreen) draws with
// no display, for tests and headless screenshots; like the headless platform it simulates the
// clock: every frame is 1/60 s of game and wall-clock time (or its recorded duration), without
// sleeping.
//
// Window events, each notification sent only when the state changes:
//   minimised / sent to the background → paused, then focus lost;
//   restored / back to the foreground  → focus gained, then resumed;
//   focus lost / gained                → focus lost / gained (fingers down are cancelled);
//   closed                             → paused and focus lost (the game saves), then
//                                        BeginFrame answers false and the loop ends.
//
// Typed text reaches the Input system's text feed while it wants text (see sdl_text_input.h).
// With a FrameTimes system in the engine, a window's frames report their work time to it and
// F3 switches the frame-time overlay on and off.
#include <memory>

#include "engine/core/clock.h"
#include "engine/core/platform.h"
#include "engine/input/finger_queue.h"
#include "engine/platform/sdl/frame_pacer.h"
#include "engine/platform/sdl/sdl_fingers.h"
#include "engine/platform/sdl/sdl_text_input.h"
#include "engine/platform/sdl/sdl_window.h"

namespace engine {

class SdlPlatform : public Platform {
public:
    static constexpr float kOffscreenFrameSeconds = SimulatedFrames::kDefaultSeconds;

    // Opens the window (throws std::runtime_error when it cannot), sets the engine's screen
    // size to the game's viewport and the application's shader level to its context's.
    explicit SdlPlatform(const SdlWindowSettings& settings = {});

    // Pumps SDL's events; on the first frame also adds the finger queue to the engine's
    // Input system, when it has one.
    bool BeginFrame(Engine& engine) override;
    float FrameSeconds() const override { return frameSeconds_; }
    // Shows the drawn frame and waits for the next one.
    void EndFrame(Engine& engine) override;

    // Shared with the renderer, which draws into it.
    const std::shared_ptr<SdlWindow>& window() const { return window_; }
    // Where mouse and touch fingers are queued; tests may push into it too.
    const std::shared_ptr<FingerQueue>& fingers() const { return queue_; }

    // Offscreen frames' own durations and application events, as the headless platform's; a
    // window's frames take their real time and its events come from the window.
    void SetFrameDurations(std::map<long long, float> seconds) {
        offscreenFrames_.SetDurations(std::move(seconds));
    }
    void SetApplicationEvents(std::vector<ScheduledApplicationEvent> events) {
        offscreenFrames_.SetApplicationEvents(std::move(events));
    }

    // The application goes to the background (paused, then focus lost) or comes back (focus
    // gained, then resumed), each step only when the state changes. The window's events call
    // these; a page calls them from its visibility events, between frames.
    void ToBackground(Engine& engine);
    void ToForeground(Engine& engine);

    bool isPaused() const { return paused_; }
    bool isFocused() const { return focused_; }
    // Whether the system's text input is on (a field wants text).
    bool textInputActive() const { return text_.active(); }

private:
    void AttachInput(Engine& engine);
    void Handle(Engine& engine, const SDL_Event& event);
    void HandleWindow(Engine& engine, const SDL_WindowEvent& event);
    void SetFocus(Engine& engine, bool focused);
    void Resized();

    std::shared_ptr<SdlWindow> window_;
    std::shared_ptr<FingerQueue> queue_ = std::make_shared<FingerQueue>();
    SdlFingers fingers_{queue_};
    SdlTextInput text_;
    FramePacer pacer_;
    SimulatedFrames offscreenFrames_;
    float frameSeconds_ = kOffscreenFrameSeconds;
    bool inputAttached_ = false;
    bool closed_ = false;
    bool paused_ = false;
    bool focused_ = true;
};

}  // namespace engine

/*
 * Runs the engine's frames on an SDL window: BeginFrame drains the event queue and settles the
 * frame's duration, EndFrame presents the picture and waits. Handle routes events to the window
 * handler, the text input or the fingers. Pause and focus changes pass through ToBackground,
 * ToForeground and SetFocus, which compare with paused_ and focused_ so that overlapping events do
 * not notify the engine twice. An offscreen window takes its durations from offscreenFrames_ and
 * skips presenting and pacing.
 */
#include "engine/platform/sdl/sdl_platform.h"

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/frame_times.h"
#include "engine/input/input.h"

namespace engine {

SdlPlatform::SdlPlatform(const SdlWindowSettings& settings) : window_(std::make_shared<SdlWindow>(settings)) {
    // A clock that is already simulated keeps its time; otherwise simulation starts from the
    // present moment.
    if (window_->offscreen() && !WallClock::IsSimulated()) WallClock::Simulate(WallClock::NowMillis());
    Application::SetGraphicsShaderLevel(window_->shaderLevel());
    Resized();
}

bool SdlPlatform::BeginFrame(Engine& engine) {
    if (!inputAttached_) AttachInput(engine);
    text_.Sync(engine.GetSystem<Input>());
    // closed_ is tested before each poll, so events behind a close stay unread and cannot bring
    // the game back to the foreground.
    SDL_Event event;
    while (!closed_ && SDL_PollEvent(&event)) Handle(engine, event);
    if (window_->offscreen()) {
        frameSeconds_ = offscreenFrames_.Begin(engine);
    } else {
        frameSeconds_ = pacer_.BeginFrame();
    }
    return !closed_;
}

void SdlPlatform::EndFrame(Engine& engine) {
    if (window_->offscreen()) return;
    window_->Swap();
    // The frame's work ends once its picture is handed over; the wait after it is not work.
    if (auto* times = engine.GetSystem<FrameTimes>()) times->Add(pacer_.SinceFrameStart(), frameSeconds_);
    pacer_.WaitForNextFrame(Application::TargetFrameRate());
}

void SdlPlatform::AttachInput(Engine& engine) {
    if (auto* input = engine.GetSystem<Input>()) input->AddSource(queue_);
    // Set with or without an Input system, so the lookup is made on the first frame alone.
    inputAttached_ = true;
}

void SdlPlatform::Handle(Engine& engine, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            ToBackground(engine);
            closed_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            ToBackground(engine);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            ToForeground(engine);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID == window_->id()) HandleWindow(engine, event.window);
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F3) {
                // A held key sends repeats, which would flip the overlay back and forth. F3 is
                // used up here even when there is no FrameTimes system.
                if (auto* times = engine.GetSystem<FrameTimes>(); times && !event.key.repeat)
                    times->ToggleShown();
                break;
            }
            [[fallthrough]];
        default:
            // Text input has the first say; the fingers see only the events it did not take.
            if (!text_.Handle(event, engine.GetSystem<Input>())) fingers_.Handle(event, *window_);
            break;
    }
}

void SdlPlatform::HandleWindow(Engine& engine, const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            ToBackground(engine);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            ToForeground(engine);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetFocus(engine, false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetFocus(engine, true);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Resized();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            ToBackground(engine);
            closed_ = true;
            break;
        default:
            break;
    }
}

void SdlPlatform::ToBackground(Engine& engine) {
    // Pause and focus are checked apart: if focus went before the window was minimised, only the
    // pause is sent now.
    if (!paused_) {
        paused_ = true;
        engine.SetApplicationPaused(true);
    }
    SetFocus(engine, false);
}

void SdlPlatform::ToForeground(Engine& engine) {
    SetFocus(engine, true);
    if (paused_) {
        paused_ = false;
        engine.SetApplicationPaused(false);
    }
}

void SdlPlatform::SetFocus(Engine& engine, bool focused) {
    if (focused == focused_) return;
    // The flag changes before the engine is told, so a nested call with the same state ends at the
    // test above.
    focused_ = focused;
    if (!focused) fingers_.CancelAll();
    engine.SetApplicationFocus(focused);
}

void SdlPlatform::Resized() {
    // The layout has to be refreshed first, because viewport() returns the rectangle stored by the
    // last UpdateLayout. The engine's screen is that rectangle, without the bars round it.
    window_->UpdateLayout();
    const PixelRect& v = window_->viewport();
    Application::SetScreenSize(v.Width(), v.Height());
    // The display's own density, where it tells one (the offscreen driver does not).
    float dpi = 0;
    // A failed query or a density of zero leaves the application's earlier value in place.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_->handle()), &dpi, nullptr, nullptr) == 0 &&
        dpi > 0)
        Application::SetScreenDpi(dpi);
}

}  // namespace engine

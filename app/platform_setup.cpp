/*
 * Chooses the platform once, in the constructor, and lets the later calls branch on that choice.
 * There are three outcomes: a real window (sdl_ and window_ set), SDL drawing offscreen (sdl_
 * alone) and no drawing at all (headless_). platform_ owns the object in each case, and the typed
 * pointers are views of the same object. Sound, the renderer and simulated timing all follow from
 * these fields.
 */
#include "app/platform_setup.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "content/content_dir.h"
#include "content/loading_art.h"
#include "content/sounds.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/frame_times.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/sdl/gl_renderer.h"
#include "engine/platform/sdl/sdl_audio_device.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/platform/web/web_page.h"
#include "engine/ui/frame_time_overlay.h"
#include "engine/ui/ui_event_system.h"
#include "services/browser.h"
#include "services/desktop_opener.h"

namespace {

constexpr const char* kTitle = "Carpet Cleaner";

// Tells only whether a display is announced; whether a window can be had is learned when
// SdlPlatform is constructed.
bool DisplayPresent() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace

PlatformSetup::PlatformSetup(const Options& options) : showFrameTime_(options.showFrameTime) {
    if (!options.headless && DisplayPresent()) {
        // The first frame shows the loading picture: painted while the window opens.
        content::PaintLoadingArtAhead();
        try {
            // A throw here leaves every member untouched, so the code after the catch starts as if
            // no window had been tried.
            auto sdl = std::make_unique<engine::SdlPlatform>(
                engine::SdlWindowSettings{.title = kTitle, .windowClass = CARPET_APP_ID});
            // Taken before the move empties the local pointer; it stays valid as long as platform_
            // holds the object.
            sdl_ = sdl.get();
            platform_ = std::move(sdl);
            window_ = true;
            // Pages the game opens come up in the desktop's browser (a new tab in a page).
#ifdef __EMSCRIPTEN__
            services::Browser::SetInstance(
                std::make_shared<services::LocalBrowser>(engine::web::OpenInNewTab));
#else
            services::Browser::SetInstance(std::make_shared<services::LocalBrowser>(services::OpenOnDesktop));
#endif
            return;
        } catch (const std::runtime_error& e) {
            std::cerr << "carpet-cleaner: no window (" << e.what() << "); running headless" << std::endl;
            // No return here: a refused window goes on to the choices below, so a run with
            // --screenshot still draws offscreen and others go headless.
            windowRefused_ = true;
        }
    }
    if (!options.screenshots.empty()) {
        // Pictures without a display come from SDL's offscreen driver, on the simulated clock.
        // Its start-up is long and the main thread's: the game's music is made meanwhile.
        content::BuildContentSoundsAhead();
        auto sdl = std::make_unique<engine::SdlPlatform>(
            engine::SdlWindowSettings{.title = kTitle, .windowClass = CARPET_APP_ID, .offscreen = true});
        sdl_ = sdl.get();
        platform_ = std::move(sdl);
        return;
    }
    auto headless = std::make_unique<engine::HeadlessPlatform>();
    headless->SetRealtime(options.realtime);
    headless_ = headless.get();
    platform_ = std::move(headless);
}

// Defaulted here rather than in the header, where engine::Platform is only declared: unique_ptr
// needs the complete type to delete it.
PlatformSetup::~PlatformSetup() = default;

void PlatformSetup::AddSystems(engine::Engine& engine) {
    engine.AddSystem<engine::Input>();
    engine.AddSystem<engine::UiEventSystem>(engine);
    if (window_) {
        try {
            // The device is constructed before AddSystem is entered, so when opening it throws, no
            // audio system has been added yet and the silent one below takes its place.
            engine.AddSystem<engine::AudioSystem>(engine, std::make_unique<engine::SdlAudioDevice>());
            return;
        } catch (const std::runtime_error& e) {
            engine::Log::Error(std::string("no sound: ") + e.what());
        }
    }
    engine.AddSystem<engine::AudioSystem>(engine, std::make_unique<engine::NullAudioDevice>());
}

void PlatformSetup::AddRenderer(engine::Engine& engine) {
    // Offscreen, only the screenshots are ever seen.
    using Drawing = engine::GlRenderer::Drawing;
    // Without SDL renderer_ stays null, which callers must check before asking for a picture.
    if (sdl_)
        renderer_ = &engine.AddSystem<engine::GlRenderer>(
            engine, *sdl_, content::InterfaceFont().string(),
            window_ ? Drawing::EveryFrame : Drawing::OnlyCapturedMadeAside);
    // Offscreen and headless runs get no FrameTimes system, so code that looks it up has to cope
    // with its absence.
    if (!window_) return;
    engine.AddSystem<engine::FrameTimes>().SetShown(showFrameTime_);
    engine::FrameTimeOverlay::Add(engine);
}

// The constructor sets either sdl_ or headless_, not both, so at most one of these calls takes
// effect; in a window neither does.
void PlatformSetup::SetFrameDurations(const std::map<long long, float>& seconds) {
    if (headless_) headless_->SetFrameDurations(seconds);
    if (sdl_ && !window_) sdl_->SetFrameDurations(seconds);
}

void PlatformSetup::SetApplicationEvents(const std::vector<engine::ScheduledApplicationEvent>& events) {
    if (headless_) headless_->SetApplicationEvents(events);
    if (sdl_ && !window_) sdl_->SetApplicationEvents(events);
}

// False for the headless platform, which has no sdl_; the end of the run then sends the game to
// the background itself, unless a script has already left it paused.
bool PlatformSetup::sentToBackground() const {
    return sdl_ && sdl_->isPaused();
}

#pragma once
// The platform a run uses, and the engine systems that come with it: a window when a display
// is there (or SDL's offscreen driver for headless screenshots), otherwise the headless one.
#include <map>
#include <memory>
#include <string>

#include "app/options.h"
#include "engine/core/clock.h"

namespace engine {
class Engine;
class GlRenderer;
class HeadlessPlatform;
class Platform;
class SdlPlatform;
}  // namespace engine

class PlatformSetup {
public:
    // Picks the platform; says on standard error when a window was wanted but cannot be had.
    explicit PlatformSetup(const Options& options);
    ~PlatformSetup();

    // Input and sound, before the first scene.
    void AddSystems(engine::Engine& engine);
    // Drawing, after the first scene is built, so it draws after every other system; in a
    // window also the frame times and their overlay.
    void AddRenderer(engine::Engine& engine);
    // Simulated frames' own durations by frame number and the application events sent at their
    // start (a replayed recording); a window's frames take their real time and its events come
    // from the window whatever is given.
    void SetFrameDurations(const std::map<long long, float>& seconds);
    void SetApplicationEvents(const std::vector<engine::ScheduledApplicationEvent>& events);

    engine::Platform& platform() { return *platform_; }
    // The window platform, null when headless.
    engine::SdlPlatform* sdl() const { return sdl_; }
    bool hasWindow() const { return window_; }
    // A window was wanted (a display is there, no --headless) but could not be opened.
    bool windowRefused() const { return windowRefused_; }
    // Null when nothing is drawn.
    engine::GlRenderer* renderer() const { return renderer_; }
    // The platform already told the game it went to the background (the window was closed).
    bool sentToBackground() const;

private:
    std::unique_ptr<engine::Platform> platform_;
    engine::SdlPlatform* sdl_ = nullptr;
    engine::HeadlessPlatform* headless_ = nullptr;
    engine::GlRenderer* renderer_ = nullptr;
    bool window_ = false;
    bool windowRefused_ = false;
    bool showFrameTime_ = false;
};

/*
 * Brings up SDL video, a window and its GL context, and maps window points into the letterboxed
 * game picture. The constructor's order matters: hints come before the video start that reads
 * them, then the driver check, the window, the context, and last the layout, which needs a
 * drawable to measure. UpdateLayout must run again after each size change, since WindowToScreen
 * and viewport() work from the sizes it stored. The context begins on the constructing thread and
 * moves to another through ReleaseContext there and TakeContext on the new one.
 */
#include "engine/platform/sdl/sdl_window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "engine/platform/sdl/gl.h"
#include "engine/platform/sdl/letterbox.h"

namespace engine {

namespace {

// Reads SDL's last error, so it belongs straight after the failing call, before another SDL call
// can replace the message.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

#ifndef __EMSCRIPTEN__
// Room for the title bar and panels, so the whole portrait window is on screen.
constexpr float kScreenShare = 0.9f;

// The tighter side decides, and the window is never enlarged: a 1080 x 1920 reference on a usable
// 1920 x 1040 gives the smaller of 1.6 and about 0.49. When the display cannot be queried the full
// size is used.
float FitScale(int width, int height) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1.f;
    float scale = std::min(usable.w * kScreenShare / width, usable.h * kScreenShare / height);
    return std::min(scale, 1.f);
}
#endif

}  // namespace

int ShaderLevelOf(int version, bool desktop) {
    if (desktop) return version;
    // Tested from the highest version down, since 3.2 would also pass the 3.1 test; lower ES
    // versions all get 33.
    if (version >= 32) return 45;
    if (version >= 31) return 43;
    return 33;
}

SdlWindow::SdlWindow(const SdlWindowSettings& settings)
    : offscreen_(settings.offscreen),
      referenceWidth_(settings.referenceWidth),
      referenceHeight_(settings.referenceHeight) {
    if (settings.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (!settings.windowClass.empty()) {
        SDL_SetHint("SDL_VIDEO_X11_WMCLASS", settings.windowClass.c_str());
        SDL_SetHint("SDL_VIDEO_WAYLAND_WMCLASS", settings.windowClass.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("SDL video");
    // The driver may also come from SDL_VIDEODRIVER in the environment. Without either, SDL
    // falls back to a driver with no display when the real one fails: a window nobody sees.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool displayless = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    // A driver without a display is accepted only if the settings ask for offscreen or the
    // environment names that very driver. SDL_VIDEODRIVER=dummy therefore passes, but offscreen_
    // stays false for it.
    if (displayless && !settings.offscreen && !(asked && std::strcmp(asked, driver) == 0)) {
        // The destructor does not run for a constructor that throws, so the video start is given
        // back by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no display could be opened (SDL fell back to its " + std::string(driver) +
                                 " driver)");
    }
    offscreen_ = offscreen_ || std::strcmp(driver, "offscreen") == 0;
    try {
        OpenWindow(settings);
        CreateContext();
    } catch (...) {
        // window_ is still null when SDL_CreateWindow was what failed.
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
    UpdateLayout();
}

SdlWindow::~SdlWindow() {
    // Taken down in reverse order of creation: the context needs its window, and both need SDL
    // video.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::OpenWindow(const SdlWindowSettings& settings) {
#ifdef __EMSCRIPTEN__
    // WebGL 2, which is GLES 3.0; the page's style sizes the canvas and SDL follows it.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    const float scale = 1.f;
#else
    // SDL reads these attributes when it creates the window and the context, so they are set
    // before either exists.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    const float scale = offscreen_ ? 1.f : FitScale(referenceWidth_, referenceHeight_);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    int w = static_cast<int>(referenceWidth_ * scale), h = static_cast<int>(referenceHeight_ * scale);
    // Offscreen windows get neither resizing nor high-density drawing, which would let the
    // drawable differ from the reference size.
    Uint32 flags = SDL_WINDOW_OPENGL | (offscreen_ ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    window_ =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) Fail("SDL window");
}

void SdlWindow::CreateContext() {
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) Fail("OpenGL 3.3 context");
    // SDL has just made the new context current on this thread, so its version can be asked for.
    shaderLevel_ = ShaderLevelOf(GlContextVersion(), GlIsDesktop());
    // Vertical sync where the display offers it; the platform paces frames either way.
    if (!offscreen_) SDL_GL_SetSwapInterval(1);
}

void SdlWindow::TakeContext() const {
    if (SDL_GL_MakeCurrent(window_, context_) != 0) Fail("OpenGL context");
}

void SdlWindow::ReleaseContext() const {
    // A null context detaches the current one from this thread, which must happen before another
    // thread can take it.
    if (SDL_GL_MakeCurrent(window_, nullptr) != 0) Fail("OpenGL context");
}

void SdlWindow::UpdateLayout() {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    viewport_ = Letterbox(drawableWidth_, drawableHeight_, referenceWidth_, referenceHeight_);
}

Vec2 SdlWindow::WindowToScreen(float x, float y) const {
    // Starting at 1 and clamping below keep the divisions from meeting a zero size.
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    // Points are scaled to drawable pixels, y is flipped, and the viewport's corner is subtracted.
    // With a 400 x 800 window, an 800 x 1600 drawable and a viewport starting at (0, 100), the
    // point (100, 200) becomes (200, 1200) and then (200, 1100). Points over the bars are not
    // clamped and may come out negative.
    float px = x * drawableWidth_ / std::max(windowWidth, 1);
    float pyFromBottom = drawableHeight_ - y * drawableHeight_ / std::max(windowHeight, 1);
    return {px - viewport_.x0, pyFromBottom - viewport_.y0};
}

}  // namespace engine

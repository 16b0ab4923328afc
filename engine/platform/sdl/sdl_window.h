#pragma once
// The SDL window and its OpenGL 3.3 core context. The platform and the renderer share it, so
// the context outlives every GL object whichever of them goes first. The game's picture keeps
// the reference aspect inside the window (letterbox); its rectangle is the engine's screen.
#include <SDL.h>

#include <string>

#include "engine/core/reference_screen.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

// The shader level (see Application::GraphicsShaderLevel) of a GL context of `version`, which
// is 10 x major + minor as the context reports it: desktop GL as it stands (4.5 gives 45,
// 3.3 gives 33); OpenGL ES as the desktop version whose shaders it matches (3.0 gives 33,
// 3.1 gives 43, 3.2 gives 45).
int ShaderLevelOf(int version, bool desktop);

struct SdlWindowSettings {
    std::string title = "Game";
    int referenceWidth = kReferenceScreenWidth;  // the portrait shape the game is drawn for
    int referenceHeight = kReferenceScreenHeight;
    // The desktop's name for the program (X11 WM_CLASS, Wayland app id), which ties the window to
    // its menu entry and icon; SDL_VIDEO_X11_WMCLASS and SDL_VIDEO_WAYLAND_WMCLASS still win.
    std::string windowClass{};
    bool offscreen = false;  // SDL's offscreen driver: no display, the reference size exactly
};

class SdlWindow {
public:
    // Throws std::runtime_error with SDL's reason when no window or context can be had.
    explicit SdlWindow(const SdlWindowSettings& settings);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool offscreen() const { return offscreen_; }
    SDL_Window* handle() const { return window_; }
    Uint32 id() const { return SDL_GetWindowID(window_); }

    // Re-reads the drawable size after the window changed size.
    void UpdateLayout();
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    // Where the game is drawn, in drawable pixels with the origin at the bottom left.
    const PixelRect& viewport() const { return viewport_; }

    // A point in window coordinates (SDL's: origin top left, points not pixels) as engine
    // screen pixels (origin at the bottom left of the viewport).
    Vec2 WindowToScreen(float x, float y) const;

    void Swap() { SDL_GL_SwapWindow(window_); }

    // The context is current on one thread at a time: the one that made it until it lets go,
    // then the next one to take it.
    void TakeContext() const;
    void ReleaseContext() const;

    // The shader level of the context actually opened (it may be newer than the 3.3 asked for).
    int shaderLevel() const { return shaderLevel_; }

private:
    void OpenWindow(const SdlWindowSettings& settings);
    void CreateContext();

    bool offscreen_;
    int referenceWidth_, referenceHeight_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    PixelRect viewport_{};
    int shaderLevel_ = 0;
};

}  // namespace engine

#pragma once
// The SDL window and its OpenGL 3.3 core context. The platform and the renderer share it, so
// the context outlives every GL object whichever of them goes first. The game's picture keeps
// the reference aspect inside the window (letterbox); its rectangle is the engine's screen.
#include <SDL.h>

#include <string>

#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

struct SdlWindowSettings {
    std::string title = "Game";
    int referenceWidth = 750;  // the portrait shape the game is drawn for
    int referenceHeight = 1334;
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

private:
    void OpenWindow(const SdlWindowSettings& settings);
    void CreateContext();

    bool offscreen_;
    int referenceWidth_, referenceHeight_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    PixelRect viewport_{};
};

}  // namespace engine

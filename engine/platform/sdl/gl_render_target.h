#pragma once
// The frame the renderer draws into: colour and depth at the game's viewport size. Drawing
// off the window's own buffer lets a screenshot read the last finished frame at any time, in a
// window or offscreen, and leaves the letterbox bars to the copy onto the window (GlPresent). Both are
// textures, so later passes can read them: the colour graded onto another target, the depth
// by shadows that find the ground under an object.
#include "engine/math/rect.h"
#include "engine/platform/sdl/gl.h"
#include "engine/platform/sdl/screenshot.h"

namespace engine {

class GlRenderTarget {
public:
    GlRenderTarget() = default;
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // Makes it `width` x `height` (new buffers only when the size changed) and draws into it.
    void Bind(int width, int height);
    // Draws into its colour alone, so a pass may read the depth texture meanwhile (a texture
    // read while it is a target of the drawing gives undefined results). After Bind.
    void BindColorOnly() const;
    int width() const { return width_; }
    int height() const { return height_; }
    GLuint colorTexture() const { return color_; }
    GLuint depthTexture() const { return depth_; }

    // The colour buffer, alpha set to 255 (what the screen shows has no transparency).
    // Into `room`'s storage when it has enough (memory already in use reads faster than new).
    Screenshot Read(std::vector<Color32> room = {}) const;

private:
    void Create(int width, int height);
    void Release();

    GLuint framebuffer_ = 0, colorOnly_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine

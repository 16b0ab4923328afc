#include "engine/platform/sdl/gl_render_target.h"

#include <stdexcept>
#include <string>

namespace engine {

GlRenderTarget::~GlRenderTarget() {
    Release();
}

void GlRenderTarget::Bind(int width, int height) {
    if (width != width_ || height != height_ || !framebuffer_) Create(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

void GlRenderTarget::Create(int width, int height) {
    Release();
    width_ = width;
    height_ = height;
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the frame buffer is incomplete at " + std::to_string(width) + "x" +
                                 std::to_string(height));
}

void GlRenderTarget::Release() {
    if (!framebuffer_) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
}

Screenshot GlRenderTarget::Read() const {
    Screenshot image{width_, height_, std::vector<Color32>(static_cast<std::size_t>(width_) * height_)};
    if (image.pixels.empty()) return image;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // GL reads rows bottom-up, which is already the image's order.
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    for (Color32& p : image.pixels) p.a = 255;
    return image;
}

void GlRenderTarget::Present(const PixelRect& v, int drawableWidth, int drawableHeight) const {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, width_, height_, v.x0, v.y0, v.x1, v.y1, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

}  // namespace engine

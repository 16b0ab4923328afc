/*
 * Owns a colour and a depth texture and two framebuffers over them, one with both and one with the
 * colour alone. Bind comes first, as it creates them for the asked size; BindColorOnly then draws
 * into the same colour while the depth is sampled. A change of size deletes and remakes the
 * textures, so names taken from colorTexture or depthTexture must not be kept across it.
 */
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

void GlRenderTarget::BindColorOnly() const {
    glBindFramebuffer(GL_FRAMEBUFFER, colorOnly_);
    glViewport(0, 0, width_, height_);
}

namespace {

// A texture of one level, read texel for texel.
GLuint Texture(GLint internalFormat, GLenum format, GLenum type, int width, int height) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    return id;
}

void Check(int width, int height) {
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the frame buffer is incomplete at " + std::to_string(width) + "x" +
                                 std::to_string(height));
}

}  // namespace

void GlRenderTarget::Create(int width, int height) {
    Release();
    width_ = width;
    height_ = height;
    color_ = Texture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, width, height);
    depth_ = Texture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    Check(width, height);
    glGenFramebuffers(1, &colorOnly_);
    glBindFramebuffer(GL_FRAMEBUFFER, colorOnly_);
    // The same colour texture as above, so drawing through either framebuffer changes one picture.
    // With no depth attached, nothing drawn through this one is depth tested.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    Check(width, height);
}

void GlRenderTarget::Release() {
    // framebuffer_ stands for the whole set: 0 means there is nothing to delete. If the first
    // Check in Create threw, colorOnly_ is still 0, which glDeleteFramebuffers ignores.
    if (!framebuffer_) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteFramebuffers(1, &colorOnly_);
    glDeleteTextures(1, &color_);
    glDeleteTextures(1, &depth_);
    framebuffer_ = colorOnly_ = color_ = depth_ = 0;
}

Screenshot GlRenderTarget::Read(std::vector<Color32> room) const {
    // The cast widens the product before it can overflow an int, and storage is allocated only
    // when room's capacity is too small.
    room.resize(static_cast<std::size_t>(width_) * height_);
    Screenshot image{width_, height_, std::move(room)};
    // Before the first Bind the size is 0x0 and there is no framebuffer to read.
    if (image.pixels.empty()) return image;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // At four bytes a pixel each row is already a multiple of 4 (3 pixels make 12 bytes), so rows
    // arrive without padding, as the pixel vector needs.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // GL reads rows bottom-up, which is already the image's order.
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    for (Color32& p : image.pixels) p.a = 255;
    return image;
}

}  // namespace engine

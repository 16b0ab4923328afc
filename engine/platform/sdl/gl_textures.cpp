/*
 * Sends pixels for whatever the cache's bind reports: all of them for a fresh GL texture, one
 * rectangle for a changed one, nothing otherwise. Both uploads write to the texture that bind left
 * bound.
 */
#include "engine/platform/sdl/gl_textures.h"

namespace engine {

void GlTextures::Bind(const TexturePtr& texture, int unit) {
    const GlTextureCache::Bound bound = cache_.Bind(texture, unit);
    if (bound.fresh)
        UploadWhole(*texture, bound.id);
    else if (!bound.changed.Empty())
        UploadPart(*texture, bound.changed);
}

void GlTextures::UploadWhole(Texture& texture, GLuint id) {
    texture.gpuId = id;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().data());
    ++stats_.wholeUploads;
    stats_.texelsUploaded += static_cast<std::uint64_t>(texture.width()) * texture.height();
}

void GlTextures::UploadPart(const Texture& texture, PixelRect r) {
    // Rows are read from the full image: for a rectangle 10 wide in a 256-wide texture, GL skips
    // 246 texels between rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.width());
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.x0, r.y0, r.Width(), r.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    texture.Row(r.y0) + r.x0);
    // Unpack state outlasts the call, and UploadWhole relies on 0, meaning tightly packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    ++stats_.partialUploads;
    stats_.texelsUploaded += static_cast<std::uint64_t>(r.Width()) * r.Height();
    stats_.lastPartial = r;
}

}  // namespace engine

/*
 * Keeps a GL copy of each engine texture that has been bound, keyed by the texture's address. Bind
 * picks the unit and asks Prepare for an up-to-date id, which may cost a whole upload, a partial
 * one or none. Collect drops the copies whose owners have died, and the destructor deletes the
 * rest.
 */
#include "engine/platform/sdl/gl_textures.h"

namespace engine {

namespace {

GLint GlFilter(FilterMode mode) {
    return mode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
}
GLint GlWrap(WrapMode mode) {
    return mode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}

// Leaves the new texture bound on the active unit; callers depend on that for the glTexImage2D
// that follows.
GLuint NewTexture(FilterMode filter, WrapMode wrap) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GlFilter(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GlFilter(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlWrap(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlWrap(wrap));
    return id;
}

}  // namespace

GlTextures::GlTextures() {
    white_ = NewTexture(FilterMode::Point, WrapMode::Clamp);
    const Color32 white{255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
}

GlTextures::~GlTextures() {
    for (auto& [texture, entry] : entries_) glDeleteTextures(1, &entry.id);
    glDeleteTextures(1, &white_);
}

void GlTextures::Bind(const TexturePtr& texture, int unit) {
    // Uploads bind on the active unit, so pick the unit first to leave the others alone.
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture ? Prepare(texture) : white_);
}

GLuint GlTextures::Prepare(const TexturePtr& texture) {
    // A texture not seen before gets a blank entry here, whose empty owner counts as expired and
    // leads to a whole upload. So does a new texture at a dead one's address.
    Entry& entry = entries_[texture.get()];
    if (entry.owner.expired() || entry.width != texture->width() || entry.height != texture->height()) {
        UploadWhole(*texture, entry);
        entry.owner = texture;
        return entry.id;
    }
    PixelRect pending = texture->TakePendingUpload();
    if (!pending.Empty()) UploadPart(*texture, entry, pending);
    return entry.id;
}

void GlTextures::UploadWhole(Texture& texture, Entry& entry) {
    if (entry.id) glDeleteTextures(1, &entry.id);
    // Filter and wrap are read only here, so changing them later has no effect until the next
    // whole upload.
    entry.id = NewTexture(texture.filterMode, texture.wrapMode);
    entry.width = texture.width();
    entry.height = texture.height();
    texture.gpuId = entry.id;
    // Everything goes now, so whatever was pending is already on the GPU.
    texture.TakePendingUpload();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, entry.width, entry.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().data());
    ++stats_.wholeUploads;
    stats_.texelsUploaded += static_cast<std::uint64_t>(entry.width) * entry.height;
}

void GlTextures::UploadPart(Texture& texture, const Entry& entry, PixelRect r) {
    glBindTexture(GL_TEXTURE_2D, entry.id);
    // Source rows lie a full texture width apart: for a part 4 wide in a texture 256 wide, GL
    // reads 4 texels and skips 252 to the next row.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, entry.width);
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.x0, r.y0, r.Width(), r.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    texture.Row(r.y0) + r.x0);
    // Back to the default, which UploadWhole counts on for its tightly packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    ++stats_.partialUploads;
    stats_.texelsUploaded += static_cast<std::uint64_t>(r.Width()) * r.Height();
    stats_.lastPartial = r;
}

void GlTextures::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.owner.expired()) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.id);
        // erase returns the next entry, so the iterator is advanced by hand only for entries that
        // stay.
        it = entries_.erase(it);
    }
}

}  // namespace engine

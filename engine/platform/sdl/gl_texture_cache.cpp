/*
 * Maps live engine textures to GL names. Bind selects the unit, finds or remakes the entry and
 * reports which pixels the caller must still send; the caller uploads into the texture left bound,
 * so nothing may rebind that unit in between. Collect drops entries whose weak owner has expired.
 * Every call, the destructor included, needs the GL context current.
 */
#include "engine/platform/sdl/gl_texture_cache.h"

namespace engine {

namespace {

GLint GlFilter(FilterMode mode) {
    return mode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
}
GLint GlWrap(WrapMode mode) {
    return mode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}

// Made and left bound on the active unit.
GLuint NewTexture(FilterMode filter, WrapMode wrap) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // GL's default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
    // be incomplete without this line.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GlFilter(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GlFilter(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlWrap(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlWrap(wrap));
    return id;
}

}  // namespace

GlTextureCache::GlTextureCache(Color32 blank, Sampling sampling) : sampling_(sampling) {
    blank_ = NewTexture(FilterMode::Point, WrapMode::Clamp);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &blank);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [texture, entry] : entries_) glDeleteTextures(1, &entry.id);
    glDeleteTextures(1, &blank_);
}

GlTextureCache::Bound GlTextureCache::Bind(const TexturePtr& texture, int unit) {
    // Uploads go to the active unit, so pick the unit first to leave the others alone.
    glActiveTexture(GL_TEXTURE0 + unit);
    if (!texture) {
        glBindTexture(GL_TEXTURE_2D, blank_);
        return {blank_};
    }
    Entry& entry = entries_[texture.get()];
    // A first bind lands here too: operator[] has just inserted an entry with an empty owner,
    // which counts as expired, and id 0, so nothing is deleted.
    if (entry.owner.expired() || entry.width != texture->width() || entry.height != texture->height()) {
        if (entry.id) glDeleteTextures(1, &entry.id);
        const bool own = sampling_ == Sampling::AsTexture;
        const GLuint id = NewTexture(own ? texture->filterMode : FilterMode::Point,
                                     own ? texture->wrapMode : WrapMode::Clamp);
        entry = {texture, id, texture->width(), texture->height()};
        // Everything goes now, so whatever was pending goes with it.
        texture->TakePendingUpload();
        // Half-open rectangle: a 64 by 32 texture gives {0, 0, 64, 32}.
        return {entry.id, true, {0, 0, entry.width, entry.height}};
    }
    glBindTexture(GL_TEXTURE_2D, entry.id);
    return {entry.id, false, texture->TakePendingUpload()};
}

void GlTextureCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.owner.expired()) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.id);
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        it = entries_.erase(it);
    }
}

}  // namespace engine

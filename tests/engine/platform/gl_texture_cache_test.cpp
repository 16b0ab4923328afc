/*
 * Binds engine textures through a cache of GL textures and checks both the Bound it returns and
 * GL's own state. Bound carries the GL name, whether it was made by this call, and the rectangle
 * of texels applied since the previous Bind. Collect then drops the entries whose engine texture
 * has died. Each test builds its own cache inside the fixture, whose platform has to exist first
 * because GL calls need its context.
 */
#include "engine/platform/sdl/gl_texture_cache.h"

#include <gtest/gtest.h>

#include "tests/engine/platform/render_fixture.h"

using engine::FilterMode;
using engine::GlTextureCache;
using engine::PixelRect;
using engine::WrapMode;

namespace {

// A window for its GL context; the cache is used alone.
class GlTextureCacheTest : public ::testing::Test {
protected:
    engine::SdlPlatform platform{testing_support::Offscreen()};

    // Asks about the texture bound on the active unit, so it has to follow a Bind directly, with
    // no other bind or unit change in between.
    static GLint Parameter(GLenum name) {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    }
    // GL reports the binding of the active unit only, so `unit` is selected first and stays
    // selected afterwards.
    static GLuint BoundOn(int unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        GLint id = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &id);
        return static_cast<GLuint>(id);
    }
};

TEST_F(GlTextureCacheTest, MadeOnceThenAskingOnlyForWhatWasAppliedSince) {
    GlTextureCache cache({255, 255, 255, 255}, GlTextureCache::Sampling::AsTexture);
    auto texture = testing_support::Solid({255, 0, 0, 255}, 8, 6);
    texture->Apply();

    const GlTextureCache::Bound first = cache.Bind(texture, 2);
    EXPECT_TRUE(first.fresh);
    EXPECT_EQ(first.changed, (PixelRect{0, 0, 8, 6}));
    EXPECT_EQ(BoundOn(2), first.id);

    // What was pending went with the whole texture.
    const GlTextureCache::Bound again = cache.Bind(texture, 1);
    EXPECT_FALSE(again.fresh);
    EXPECT_TRUE(again.changed.Empty());
    EXPECT_EQ(again.id, first.id);
    EXPECT_EQ(BoundOn(1), first.id);

    texture->SetPixel(3, 4, engine::Color::White());
    texture->Apply();
    const GlTextureCache::Bound changed = cache.Bind(texture, 0);
    EXPECT_FALSE(changed.fresh);
    // The last two numbers are ends, one past the texel: the single texel (3, 4) gives {3, 4, 4,
    // 5}, as the whole 8 by 6 texture gave {0, 0, 8, 6}.
    EXPECT_EQ(changed.changed, (PixelRect{3, 4, 4, 5}));
    EXPECT_EQ(cache.size(), 1u);
}

TEST_F(GlTextureCacheTest, NoTextureBindsTheBlankTexelAndAsksForNothing) {
    GlTextureCache cache({0, 0, 0, 255}, GlTextureCache::Sampling::Texelwise);
    const GlTextureCache::Bound blank = cache.Bind(nullptr, 3);
    EXPECT_NE(blank.id, 0u);
    EXPECT_FALSE(blank.fresh);
    EXPECT_TRUE(blank.changed.Empty());
    EXPECT_EQ(BoundOn(3), blank.id);
    // The blank texel has a GL name of its own but does not count as an entry.
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(GlTextureCacheTest, SampledAsTheTextureSaysOrTexelByTexel) {
    struct Case {
        GlTextureCache::Sampling sampling;
        FilterMode filter;
        WrapMode wrap;
        GLint wantFilter, wantWrap;
    };
    for (const Case c : {
             Case{GlTextureCache::Sampling::AsTexture, FilterMode::Bilinear, WrapMode::Repeat, GL_LINEAR,
                  GL_REPEAT},
             Case{GlTextureCache::Sampling::AsTexture, FilterMode::Point, WrapMode::Clamp, GL_NEAREST,
                  GL_CLAMP_TO_EDGE},
             // Coverage is read texel by texel, whatever the mask itself says.
             Case{GlTextureCache::Sampling::Texelwise, FilterMode::Bilinear, WrapMode::Repeat, GL_NEAREST,
                  GL_CLAMP_TO_EDGE},
         }) {
        // Sampling is fixed when the cache is made, so each case needs a new one.
        GlTextureCache cache({255, 255, 255, 255}, c.sampling);
        auto texture = testing_support::Solid({0, 0, 255, 255});
        texture->filterMode = c.filter;
        texture->wrapMode = c.wrap;
        cache.Bind(texture, 0);
        EXPECT_EQ(Parameter(GL_TEXTURE_MIN_FILTER), c.wantFilter);
        EXPECT_EQ(Parameter(GL_TEXTURE_MAG_FILTER), c.wantFilter);
        EXPECT_EQ(Parameter(GL_TEXTURE_WRAP_S), c.wantWrap);
        EXPECT_EQ(Parameter(GL_TEXTURE_WRAP_T), c.wantWrap);
    }
}

TEST_F(GlTextureCacheTest, CollectDeletesTheGlTexturesOfDeadTexturesOnly) {
    GlTextureCache cache({255, 255, 255, 255}, GlTextureCache::Sampling::AsTexture);
    auto kept = testing_support::Solid({255, 0, 0, 255});
    auto dropped = testing_support::Solid({0, 255, 0, 255});
    const GLuint keptId = cache.Bind(kept, 0).id;
    const GLuint droppedId = cache.Bind(dropped, 0).id;
    ASSERT_EQ(cache.size(), 2u);

    dropped.reset();
    cache.Collect();
    EXPECT_EQ(cache.size(), 1u);
    // glIsTexture is also false for a name that was never bound; this one went through Bind, so
    // false here means deleted.
    EXPECT_FALSE(glIsTexture(droppedId));
    EXPECT_TRUE(glIsTexture(keptId));
    // The live one is still what it was.
    const GlTextureCache::Bound again = cache.Bind(kept, 0);
    EXPECT_FALSE(again.fresh);
    EXPECT_EQ(again.id, keptId);
}

}  // namespace

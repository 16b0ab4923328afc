/*
 * Checks a texture that glyphs are rasterised into on demand, reading its texels back through the
 * uv each Find returns. Find either reuses a stored glyph or draws a new one, and a new one may
 * make the atlas grow or start over, which moves or drops earlier glyphs. The tests therefore copy
 * a Glyph they want to compare later and fetch Atlas() again after Find. The counters
 * glyphsRasterised, generation and rebuilds tell reuse, growth and a fresh start apart.
 */
#include "engine/platform/sdl/glyph_atlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Glyph;
using engine::GlyphAtlas;

constexpr int kPx = 40;

// The alpha of the atlas texels a glyph's uv covers, top row first.
std::vector<std::uint8_t> Bitmap(const engine::Texture& atlas, const Glyph& g) {
    // The uv are fractions of the atlas size, so they are rounded to the nearest texel; plain
    // truncation could land one texel short.
    const int x0 = static_cast<int>(std::lround(g.uv.x * atlas.width()));
    const int y0 = static_cast<int>(std::lround(g.uv.y * atlas.height()));
    const int w = static_cast<int>(std::lround(g.uv.width * atlas.width()));
    const int h = static_cast<int>(std::lround(g.uv.height * atlas.height()));
    // Glyph size in pixels must equal its texel count, so that it is drawn one to one without
    // scaling.
    EXPECT_EQ(w, static_cast<int>(g.size.x));
    EXPECT_EQ(h, static_cast<int>(g.size.y));
    std::vector<std::uint8_t> alpha;
    // Atlas rows run upwards from the bottom, so walking them backwards gives the top row first,
    // as in an SDL surface.
    for (int y = y0 + h - 1; y >= y0; --y)
        for (int x = x0; x < x0 + w; ++x) alpha.push_back(atlas.Row(y)[x].a);
    return alpha;
}

// Codepoints enough to fill a small atlas.
std::u32string Many(int n) {
    std::u32string s;
    // Skips 0x7F to 0xBF, which holds control characters and the no-break space. Many(40) runs
    // from '!' to 'H' and Many(60) to the backslash, so both include 'A' and neither includes 'w'.
    for (char32_t c = U'!'; static_cast<int>(s.size()) < n; ++c)
        if (c < 0x7F || c >= 0xC0) s.push_back(c);
    return s;
}

TEST(GlyphAtlasTest, EachCodepointAndSizeIsRasterisedOnce) {
    GlyphAtlas atlas;
    const Glyph a = atlas.Find(U'A', kPx);
    atlas.Find(U'A', kPx);
    EXPECT_EQ(atlas.glyphsRasterised(), 1u);
    const Glyph bigger = atlas.Find(U'A', kPx * 2);
    EXPECT_EQ(atlas.glyphsRasterised(), 2u);
    EXPECT_GT(bigger.size.y, a.size.y * 1.8f);
    EXPECT_NE(bigger.uv, a.uv);
}

TEST(GlyphAtlasTest, GlyphsLaidOutByTheirMetricsMatchSdlTtfsOwnLine) {
    const std::string line = "AjgW.Qy";
    GlyphAtlas atlas;
    TTF_Init();
    TTF_Font* font = TTF_OpenFont(GlyphAtlas::kDefaultFont, kPx);
    ASSERT_NE(font, nullptr);
    // The atlas moves the pen by each glyph's advance alone, so pair kerning has to be off for the
    // two lines to agree.
    TTF_SetFontKerning(font, 0);
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    // RGBA32 fixes the byte order in memory, which puts alpha at byte 3 of each pixel for the
    // comparison below.
    SDL_Surface* want = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_EQ(want->h, static_cast<int>(atlas.LineHeight(kPx)));

    // The same line from the atlas: pen on the baseline, `ascent` below the top.
    std::vector<int> got(static_cast<std::size_t>(want->w) * want->h, 0);
    float pen = 0;
    const int ascent = static_cast<int>(atlas.Ascent(kPx));
    for (char c : line) {
        const Glyph& g = atlas.Find(static_cast<char32_t>(c), kPx);
        std::vector<std::uint8_t> bitmap = Bitmap(*atlas.Atlas(), g);
        // bearing.y measures from the baseline up to the glyph's top. With an ascent of 38 and a
        // bearing.y of 29, the bitmap starts at row 9.
        const int left = static_cast<int>(pen + g.bearing.x), top = ascent - static_cast<int>(g.bearing.y);
        for (int y = 0; y < g.size.y; ++y)
            for (int x = 0; x < g.size.x; ++x) {
                const int sx = left + x, sy = top + y;
                ASSERT_TRUE(sx >= 0 && sx < want->w && sy >= 0 && sy < want->h) << c;
                int& a = got[static_cast<std::size_t>(sy) * want->w + sx];
                // Boxes of neighbouring glyphs can overlap, so the stronger alpha is kept; plain
                // assignment would let a blank corner erase ink.
                a = std::max(a, static_cast<int>(bitmap[static_cast<std::size_t>(y) * g.size.x + x]));
            }
        pen += g.advance;
    }
    int inked = 0, wrong = 0;
    for (int y = 0; y < want->h; ++y)
        for (int x = 0; x < want->w; ++x) {
            // Rows are pitch bytes apart, which may be more than four bytes per pixel times the
            // width.
            const int a = static_cast<const std::uint8_t*>(want->pixels)[y * want->pitch + x * 4 + 3];
            inked += a > 128;
            wrong += std::abs(a - got[static_cast<std::size_t>(y) * want->w + x]) > 40;
        }
    EXPECT_GT(inked, 500);
    // Fewer than one wrong pixel per 50 inked ones is accepted: with 1000 inked, at most 19.
    EXPECT_LT(wrong, inked / 50) << "of " << inked << " inked pixels";
    SDL_FreeSurface(want);
    TTF_CloseFont(font);
    TTF_Quit();
}

TEST(GlyphAtlasTest, BlanksMissingCodepointsAndTheWhiteTexel) {
    GlyphAtlas atlas;
    const Glyph& space = atlas.Find(U' ', kPx);
    EXPECT_EQ(space.size.x, 0);
    EXPECT_GT(space.advance, kPx / 5);

    // A CJK ideograph the font lacks: the replacement character's glyph.
    const Glyph missing = atlas.Find(U'\u4E2D', kPx);
    const Glyph replacement = atlas.Find(GlyphAtlas::kReplacement, kPx);
    EXPECT_EQ(missing.uv, replacement.uv);
    EXPECT_EQ(missing.advance, replacement.advance);
    // Two empty glyphs would also compare equal above, so this shows that something visible is
    // drawn.
    EXPECT_GT(missing.size.x, 0);

    const engine::Rect white = atlas.WhiteUv();
    const engine::Texture& t = *atlas.Atlas();
    // The uv names a corner between texels, and offsets -1 and 0 reach the four that meet there.
    // Linear filtering mixes exactly these, so all four must be opaque white.
    for (int dy : {-1, 0})
        for (int dx : {-1, 0}) {
            engine::Color32 c = t.Row(static_cast<int>(white.y * t.height()) +
                                      dy)[static_cast<int>(white.x * t.width()) + dx];
            EXPECT_EQ(c.r + c.g + c.b + c.a, 4 * 255);
        }
}

TEST(GlyphAtlasTest, AFullAtlasGrowsAndKeepsItsGlyphs) {
    GlyphAtlas atlas(GlyphAtlas::kDefaultFont, 64, 1024);
    const Glyph first = atlas.Find(U'A', kPx);
    const std::vector<std::uint8_t> before = Bitmap(*atlas.Atlas(), first);
    // Holding the old texture keeps its address from being reused, so the later pointer comparison
    // is reliable.
    const engine::TexturePtr small = atlas.Atlas();
    for (char32_t c : Many(40)) atlas.Find(c, kPx);
    EXPECT_GT(atlas.generation(), 0u);
    EXPECT_EQ(atlas.rebuilds(), 0);
    EXPECT_NE(atlas.Atlas(), small);
    EXPECT_GT(atlas.Atlas()->width() * atlas.Atlas()->height(), 64 * 64);
    const Glyph& moved = atlas.Find(U'A', kPx);
    // The uv are relative to the atlas size, so growth changes them even for a glyph whose texels
    // stay in place.
    EXPECT_NE(moved.uv, first.uv);
    EXPECT_EQ(Bitmap(*atlas.Atlas(), moved), before);
    // Growth copies texels instead of rasterising again: 'A' once, then the 39 others.
    EXPECT_EQ(atlas.glyphsRasterised(), 40u) << "'A' is among the 40";
}

TEST(GlyphAtlasTest, AFullAtlasAtItsLargestStartsAfresh) {
    // Starting size and limit are equal, so growing is impossible and a full atlas can only be
    // emptied.
    GlyphAtlas atlas(GlyphAtlas::kDefaultFont, 128, 128);
    const Glyph w = atlas.Find(U'w', kPx);  // not among those that fill it
    const std::vector<std::uint8_t> bitmap = Bitmap(*atlas.Atlas(), w);
    for (char32_t c : Many(60)) atlas.Find(c, kPx);
    EXPECT_GT(atlas.rebuilds(), 0);
    EXPECT_EQ(atlas.Atlas()->width(), 128);
    // Asked again, it is rasterised again into the fresh texture.
    const std::uint64_t rasterised = atlas.glyphsRasterised();
    const Glyph& again = atlas.Find(U'w', kPx);
    EXPECT_EQ(atlas.glyphsRasterised(), rasterised + 1);
    EXPECT_EQ(Bitmap(*atlas.Atlas(), again), bitmap);
}

TEST(GlyphAtlasTest, BetweenFramesAnAtlasOverHalfFullMakesRoom) {
    GlyphAtlas atlas(GlyphAtlas::kDefaultFont, 256, 1024);
    const std::u32string text = Many(20);
    int px = 16;
    // Each pass is one frame that adds 20 glyphs at a new size. EndFrame must leave the atlas
    // alone until the fill first passes one half.
    for (; atlas.fill() <= 0.5f; px += 2) {
        atlas.EndFrame();
        ASSERT_EQ(atlas.generation(), 0u) << "at most half full, at " << px << " px";
        for (char32_t c : text) atlas.Find(c, px);
    }
    ASSERT_EQ(atlas.generation(), 0u) << "the frame's glyphs fit";
    // Growth waits for the frame's end, so uv handed out during the frame stay valid. Doubling the
    // height alone would take a fill of 0.6 to 0.3.
    atlas.EndFrame();
    EXPECT_EQ(atlas.generation(), 1u);
    EXPECT_EQ(atlas.Atlas()->height(), 512);
    EXPECT_LT(atlas.fill(), 0.5f);
}

TEST(GlyphAtlasTest, GlyphsNeverShareOrTouchTexels) {
    GlyphAtlas atlas(GlyphAtlas::kDefaultFont, 256);
    std::vector<engine::PixelRect> taken{{0, 0, 4, 4}};  // the white block
    for (int px : {12, 20, 33, 48})
        for (char32_t c : Many(30)) {
            const Glyph& g = atlas.Find(c, px);
            const float w = static_cast<float>(atlas.Atlas()->width()),
                        h = static_cast<float>(atlas.Atlas()->height());
            taken.push_back({static_cast<int>(std::lround(g.uv.x * w)),
                             static_cast<int>(std::lround(g.uv.y * h)),
                             static_cast<int>(std::lround(g.uv.xMax() * w)),
                             static_cast<int>(std::lround(g.uv.yMax() * h))});
        }
    // The rectangles were gathered over many Find calls and can only be compared if no growth
    // moved glyphs in between.
    ASSERT_EQ(atlas.generation(), 0u);
    for (std::size_t i = 0; i < taken.size(); ++i)
        for (std::size_t j = i + 1; j < taken.size(); ++j) {
            // x1 and y1 lie one past the last texel. After the white block's x1 of 4, a glyph at
            // x0 of 4 would touch it, while 5 leaves texel 4 clear.
            const engine::PixelRect& a = taken[i];
            const engine::PixelRect& b = taken[j];
            // Apart by at least one clear texel, so filtering never mixes two glyphs.
            const bool apart = a.x1 < b.x0 || b.x1 < a.x0 || a.y1 < b.y0 || b.y1 < a.y0;
            ASSERT_TRUE(apart) << i << " and " << j;
        }
}

TEST(GlyphAtlasTest, AMissingFontThrowsNamingIt) {
    // The constructor accepts the bad path; the font is opened only when a glyph is first needed.
    GlyphAtlas atlas("/nonexistent/font.ttf");
    try {
        atlas.Find(U'x', 12);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/font.ttf"), std::string::npos) << e.what();
    }
}

}  // namespace

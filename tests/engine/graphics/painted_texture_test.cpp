/*
 * Checks textures that are filled by a painter function only when their pixels are first needed. A
 * helper counts the painter's calls, and the tests compare that count and HoldsPixels() before and
 * after different kinds of access.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/graphics/texture.h"

using engine::Color32;
using engine::Texture;

namespace {

constexpr Color32 kInk{10, 20, 30, 255};

// A 4 x 2 texture whose painter counts its calls and inks pixel (1, 1).
struct Counted {
    int paints = 0;
    // The painter captures this, so a Counted must stay at its address for as long as its texture,
    // or a copy of that texture, may still paint.
    Texture texture{4, 2, [this](Texture& t) {
                        ++paints;
                        t.Row(1)[1] = kInk;
                    }};
};

}  // namespace

TEST(PaintedTexture, PaintsOnceOnTheFirstAccessOfAnyKind) {
    const std::function<void(Texture&)> accesses[] = {
        [](Texture& t) { (void)t.Pixels(); },
        [](Texture& t) { (void)static_cast<const Texture&>(t).Row(0); },
        [](Texture& t) { (void)t.GetPixel(0, 0); },
        [](Texture& t) { t.SetPixel(3, 0, engine::Color::White()); },
        [](Texture& t) { (void)t.GetPixelBilinear(0.5f, 0.5f); },
    };
    for (const auto& access : accesses) {
        Counted c;
        // Asking HoldsPixels() does not itself cause painting.
        EXPECT_FALSE(c.texture.HoldsPixels());
        EXPECT_EQ(c.paints, 0);
        access(c.texture);
        access(c.texture);
        EXPECT_EQ(c.paints, 1);
        EXPECT_TRUE(c.texture.HoldsPixels());
        EXPECT_EQ(c.texture.Row(1)[1], kInk);
        EXPECT_EQ(c.texture.Row(0)[0], (Color32{0, 0, 0, 0}));
    }
}

TEST(PaintedTexture, ReplacingEveryPixelNeverPaintsAndACopyPaintsItself) {
    Counted c;
    // Eight pixels cover the whole 4 x 2 texture, so nothing the painter made would survive and it
    // is not run.
    const std::vector<Color32> white(8, Color32{255, 255, 255, 255});
    c.texture.SetPixels(white);
    EXPECT_EQ(c.texture.Row(1)[1], white[0]);
    EXPECT_EQ(c.paints, 0);

    Counted original;
    Texture copy = original.texture;
    EXPECT_EQ(copy.Row(1)[1], kInk);
    // The copy took the painter along, and that painter still counts into original, although
    // original's own texture stays unpainted.
    EXPECT_EQ(original.paints, 1);
    EXPECT_FALSE(original.texture.HoldsPixels());
}

TEST(PaintedTexture, IsSentWholeOnceItIsPainted) {
    Counted c;
    EXPECT_EQ(c.texture.Dirty(), (engine::PixelRect{0, 0, 4, 2}));
    c.texture.Apply();
    EXPECT_EQ(c.texture.TakePendingUpload(), (engine::PixelRect{0, 0, 4, 2}));
    EXPECT_EQ(c.paints, 0) << "uploading is the renderer's access, not Apply's";
}

TEST(PaintedTexture, NeedsASizeAndAPainter) {
    EXPECT_THROW(Texture(0, 2, [](Texture&) {}), std::invalid_argument);
    EXPECT_THROW(Texture(2, 2, Texture::Painter{}), std::invalid_argument);
}

/*
 * Checks when a texture built from a painter callback runs that callback, and what its pixels and
 * its area to upload look like before and after. Counted keeps a call count beside such a texture,
 * so a test can tell whether a painting happened. The later tests call PaintAhead, which runs the
 * painter on another thread while the pixels still reach the texture at its first access.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>

#include "engine/graphics/texture.h"

using engine::Color32;
using engine::Texture;

namespace {

constexpr Color32 kInk{10, 20, 30, 255};

// A 4 x 2 texture whose painter counts its calls and inks pixel (1, 1).
struct Counted {
    int paints = 0;
    // The lambda holds this object's address, so a copied texture still counts into the Counted it
    // came from, and that object has to outlive any painting.
    Texture texture{4, 2, [this](Texture& t) {
                        ++paints;
                        // Row is itself an access, so calling it from inside the painter must not
                        // start a second painting.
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
        EXPECT_FALSE(c.texture.HoldsPixels());
        EXPECT_EQ(c.paints, 0);
        access(c.texture);
        access(c.texture);
        EXPECT_EQ(c.paints, 1);
        EXPECT_TRUE(c.texture.HoldsPixels());
        // One written pixel does not replace the painting: after SetPixel the rest still comes
        // from the painter, unlike after SetPixels.
        EXPECT_EQ(c.texture.Row(1)[1], kInk);
        EXPECT_EQ(c.texture.Row(0)[0], (Color32{0, 0, 0, 0}));
    }
}

TEST(PaintedTexture, ReplacingEveryPixelNeverPaintsAndACopyPaintsItself) {
    Counted c;
    const std::vector<Color32> white(8, Color32{255, 255, 255, 255});
    c.texture.SetPixels(white);
    EXPECT_EQ(c.texture.Row(1)[1], white[0]);
    EXPECT_EQ(c.paints, 0);

    Counted original;
    Texture copy = original.texture;
    EXPECT_EQ(copy.Row(1)[1], kInk);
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

TEST(PaintedTexture, PaintedAheadOnAnotherThreadTheFirstAccessTakesTheSamePixels) {
    // Atomic because the painter runs on another thread; the two plain variables are read only
    // after Row has delivered the finished painting.
    std::atomic<int> paints = 0;
    std::thread::id paintedOn;
    std::string nameSeen;
    Texture texture{4, 2, [&](Texture& t) {
                        ++paints;
                        paintedOn = std::this_thread::get_id();
                        nameSeen = t.name;
                        t.Row(1)[1] = kInk;
                    }};
    texture.name = "loading_rug";
    texture.PaintAhead();
    texture.PaintAhead();
    EXPECT_FALSE(texture.HoldsPixels()) << "the pixels arrive at the first access";
    Texture copy = texture;
    EXPECT_EQ(texture.Row(1)[1], kInk);
    EXPECT_EQ(texture.Row(0)[0], (Color32{0, 0, 0, 0}));
    EXPECT_EQ(copy.Row(1)[1], kInk) << "a copy made meanwhile takes the same painting";
    texture.PaintAhead();
    EXPECT_EQ(paints, 1);
    EXPECT_NE(paintedOn, std::this_thread::get_id());
    EXPECT_EQ(nameSeen, "loading_rug");
    EXPECT_EQ(texture.Dirty(), (engine::PixelRect{0, 0, 4, 2})) << "still all to be sent";
}

TEST(PaintedTexture, APainterThatFailsAheadFailsTheFirstAccessAndATextureHeldIsLeftAlone) {
    Texture failing{2, 2, [](Texture&) { throw std::runtime_error("no paint"); }};
    // The painter's exception does not come out here; it is kept until an access can throw it to
    // the caller.
    failing.PaintAhead();
    EXPECT_THROW((void)failing.Pixels(), std::runtime_error);

    Counted c;
    (void)c.texture.Pixels();
    // The painter leaves this pixel clear, so a repaint would wipe the ink and show below.
    c.texture.Row(0)[0] = kInk;
    c.texture.PaintAhead();
    EXPECT_EQ(c.texture.Row(0)[0], kInk);
    EXPECT_EQ(c.paints, 1);
}

// The spot finder on small masks whose regions are known, the incremental count against a count
// from scratch after random strokes, and the mask's place on the floor against the ray.
#include "game/gameplay/dirt_spots.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "content/brushes.h"
#include "game/gameplay/cleaner_brush.h"
#include "game/gameplay/cleaning_rules.h"
#include "tests/game/gameplay/carpet_management_fixture.h"

namespace {

using engine::Color32;
using engine::PixelRect;

constexpr Color32 kDirtPixel{0, 0, 0, 255};
constexpr Color32 kClean{255, 255, 255, 255};
constexpr Color32 kOutside{0, 0, 255, 255};

struct Mask {
    Mask(int w, int h, Color32 fill = kClean)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
    void Fill(PixelRect r, Color32 c) {
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) pixels[static_cast<std::size_t>(y) * width + x] = c;
    }
    MaskView View() const { return {pixels.data(), width, height}; }
    std::vector<MaskSpot> Spots() const { return DirtSpots::FullScan(View()); }
    int width, height;
    std::vector<Color32> pixels;
};

int Area(PixelRect r) {
    return r.Width() * r.Height();
}

TEST(DirtSpots, CleanOrOutsideMasksHaveNoSpots) {
    Mask clean(100, 60);
    EXPECT_TRUE(clean.Spots().empty());
    Mask outside(100, 60, kOutside);
    outside.Fill({0, 0, 50, 60}, kClean);
    EXPECT_TRUE(outside.Spots().empty()) << "the blue surround is never dirt";
    Mask oneSpeck(100, 60);
    oneSpeck.Fill({99, 59, 100, 60}, kDirtPixel);
    EXPECT_EQ(oneSpeck.Spots(), (std::vector<MaskSpot>{{{99, 59, 100, 60}, 1}}));
}

TEST(DirtSpots, OneBlobIsOneSpotWithItsExactBounds) {
    // A disc, so its bounds are not tile aligned and its rows differ.
    Mask mask(128, 96);
    int pixels = 0;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if ((x - 40) * (x - 40) + (y - 50) * (y - 50) <= 13 * 13) {
                mask.Fill({x, y, x + 1, y + 1}, kDirtPixel);
                ++pixels;
            }
    EXPECT_EQ(mask.Spots(), (std::vector<MaskSpot>{{{27, 37, 54, 64}, pixels}}));
}

TEST(DirtSpots, BlobsCloserThanTheMergeGapAreOneSpot) {
    const int gap = [] {
        DirtSpots probe;
        Mask m(128, 128);
        probe.Reset(m.View());
        return probe.mergeGap();
    }();
    ASSERT_EQ(gap, 2 * DirtSpots::kMinTile - 1);
    struct Case {
        const char* what;
        PixelRect a, b;
        bool merged;
    };
    const PixelRect a{20, 30, 30, 42};  // 120 pixels
    const std::vector<Case> cases = {
        {"touching", a, {30, 30, 35, 42}, true},
        {"one column apart", a, {31, 30, 36, 42}, true},
        {"the gap apart", a, {30 + gap, 30, 36 + gap, 42}, true},
        {"one past the gap", a, {31 + gap, 30, 37 + gap, 42}, false},
        {"below, the gap apart", a, {20, 42 + gap, 26, 50 + gap}, true},
        {"below, one past", a, {20, 43 + gap, 26, 51 + gap}, false},
        {"diagonal, the gap apart", a, {30 + gap, 42 + gap, 34 + gap, 46 + gap}, true},
        {"diagonal, one past", a, {31 + gap, 43 + gap, 35 + gap, 47 + gap}, false},
        {"far", a, {90, 90, 100, 100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mask mask(128, 128);
        mask.Fill(c.a, kDirtPixel);
        mask.Fill(c.b, kDirtPixel);
        const auto spots = mask.Spots();
        if (c.merged) {
            ASSERT_EQ(spots.size(), 1u);
            EXPECT_EQ(spots[0].box, c.a.Union(c.b));
            EXPECT_EQ(spots[0].pixels, Area(c.a) + Area(c.b));
        } else {
            ASSERT_EQ(spots.size(), 2u);
            // Largest first.
            EXPECT_EQ(spots[0], (MaskSpot{c.a, Area(c.a)}));
            EXPECT_EQ(spots[1], (MaskSpot{c.b, Area(c.b)}));
        }
    }
}

// A chain of specks each close to the next is one spot however long it gets.
TEST(DirtSpots, SpecksChainIntoOneSpot) {
    Mask mask(200, 40);
    for (int x = 2; x < 198; x += 6) mask.Fill({x, 20, x + 1, 21}, kDirtPixel);
    const auto spots = mask.Spots();
    ASSERT_EQ(spots.size(), 1u);
    EXPECT_EQ(spots[0].box, (PixelRect{2, 20, 195, 21}));
    EXPECT_EQ(spots[0].pixels, 33);
}

TEST(DirtSpots, BlobsAtTheEdgesKeepTheirBounds) {
    // Neither side a whole number of tiles, so the last row and column of tiles are cut short.
    Mask mask(131, 70);
    const PixelRect right{120, 10, 131, 20}, bottom{50, 63, 58, 70}, corner{0, 0, 3, 2};
    for (const PixelRect& r : {right, bottom, corner}) mask.Fill(r, kDirtPixel);
    // Half of another blob lies on the blue surround, which is not dirt.
    mask.Fill({0, 40, 12, 50}, kDirtPixel);
    mask.Fill({0, 40, 6, 50}, kOutside);
    EXPECT_EQ(mask.Spots(),
              (std::vector<MaskSpot>{{right, 110}, {{6, 40, 12, 50}, 60}, {bottom, 56}, {corner, 6}}));
}

TEST(DirtSpots, LargestGivesTheFirstFew) {
    Mask mask(256, 256);
    for (int i = 0; i < 5; ++i) mask.Fill({i * 50, 10, i * 50 + 2 + i, 20}, kDirtPixel);
    DirtSpots spots;
    spots.Reset(mask.View());
    const auto three = spots.Largest(3);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0].box.x0, 200);
    EXPECT_EQ(three[1].box.x0, 150);
    EXPECT_EQ(three[2].box.x0, 100);
    EXPECT_EQ(spots.Largest(10).size(), 5u);
    EXPECT_EQ(spots.dirtyPixels(), 10 * (2 + 3 + 4 + 5 + 6));
}

// Strokes of the shipped brushes in random places, some frames several stamps as a fast
// stroke has, and now and then dirt put back (as a new stage's mask would): the counts the
// stamps' rectangles keep equal a count of the whole mask every frame. 503 x 333 has eight-pixel
// tiles with a last column seven pixels wide and a last row five high.
TEST(DirtSpots, IncrementalCountEqualsAFullScanAfterRandomStrokes) {
    for (const auto& [w, h] : {std::pair{300, 200}, std::pair{512, 512}, std::pair{503, 333}}) {
        SCOPED_TRACE(w);
        std::mt19937 random(static_cast<unsigned>(w));
        Mask mask(w, h, kDirtPixel);
        mask.Fill({0, 0, w, 12}, kOutside);  // a surround along one side
        DirtSpots spots;
        spots.Reset(mask.View());
        const auto brushes = content::MakeBrushes();
        std::uniform_int_distribution<int> x(-40, w + 10), y(-40, h + 10), stamps(1, 4), toss(0, 9);
        const MaskCanvas canvas{mask.pixels.data(), w, h};
        for (int frame = 0; frame < 300; ++frame) {
            const CleanerBrush brush(*brushes[static_cast<std::size_t>(frame) % brushes.size()]);
            for (int i = stamps(random); i > 0; --i) {
                const int c0 = x(random), r0 = y(random);
                const PixelRect r{c0, r0, c0 + brush.width(), r0 + brush.height()};
                brush.Stamp(canvas, r.x0, r.y0, r.x1, r.y1);
                spots.MarkChanged(r);
            }
            if (toss(random) == 0) {
                const int c0 = std::max(0, x(random)), r0 = std::max(12, y(random));
                const PixelRect r{c0, r0, std::min(w, c0 + 9), std::min(h, r0 + 5)};
                mask.Fill(r, kDirtPixel);
                spots.MarkChanged(r);
            }
            spots.Refresh(mask.View());
            ASSERT_EQ(spots.Spots(), mask.Spots()) << "frame " << frame;
        }
        std::int64_t dirty = 0;
        for (Color32 c : mask.pixels)
            dirty += CleaningRules::ReadMaskPixel(c) == CleaningRules::MaskPixel::Dirty;
        EXPECT_EQ(spots.dirtyPixels(), dirty);
        EXPECT_GT(spots.Spots().size(), 1u) << "the strokes left several spots to compare";
    }
}

TEST(DirtSpots, TilesGrowWithTheMaskSoTheGridStaysSmall) {
    for (const auto& [size, tile] :
         {std::pair{100, 4}, std::pair{500, 8}, std::pair{1024, 16}, std::pair{2048, 32}}) {
        Mask mask(size, size / 2);
        DirtSpots spots;
        spots.Reset(mask.View());
        EXPECT_EQ(spots.tileSize(), tile) << size;
    }
}

// ---------------------------------------------------------------- on the floor

class DirtSpotsOnTheFloor : public testing_support::LevelTest {};
class DirtSpotsOnEitherCarpet : public DirtSpotsOnTheFloor, public ::testing::WithParamInterface<bool> {};

// The placement read from the layer's mesh puts a pixel where the ray finds that same pixel.
TEST_P(DirtSpotsOnEitherCarpet, APixelsPlaceIsWhereTheRayMeetsIt) {
    BuildLevel(GetParam());
    const auto& mask = *cleaner().CurrentMask();
    const auto placement = MaskPlacement::Of(*cleaner().GetObject(), mask.width(), mask.height());
    ASSERT_TRUE(placement);
    for (const engine::Vec2 pixel : {engine::Vec2(250, 250), engine::Vec2(60, 410), engine::Vec2(433, 97)}) {
        const engine::Vec3 at = placement->At(pixel + engine::Vec2(0.5f, 0.5f));
        carrier().SetPosition({at.x, carrier().position().y, at.z});
        const auto hit = HitPixel();
        EXPECT_EQ(hit.x, static_cast<int>(pixel.x));
        EXPECT_EQ(hit.y, static_cast<int>(pixel.y));
    }
}
INSTANTIATE_TEST_SUITE_P(SquareAndRounded, DirtSpotsOnEitherCarpet, ::testing::Bool());

// A stroke's worth of dirt left in one corner: the stage's largest spot lies there, with the
// size of the dirt on the floor.
TEST_F(DirtSpotsOnTheFloor, TheStagesSpotsFollowItsStamps) {
    BuildLevel();
    const auto& mask = *cleaner().CurrentMask();
    ASSERT_EQ(cleaner().LargestSpots(3).size(), 1u) << "a fresh mask is one big spot";
    EXPECT_EQ(cleaner().LargestSpots(3)[0].mask.box, (PixelRect{0, 0, mask.width(), mask.height()}));
    CleanStage(0.5f);
    const auto spots = cleaner().LargestSpots(3);
    ASSERT_FALSE(spots.empty());
    EXPECT_EQ(spots[0].pixels, cleaner().Spots().Spots()[0].pixels);
    const auto placement = MaskPlacement::Of(*cleaner().GetObject(), mask.width(), mask.height());
    const PixelRect box = spots[0].mask.box;
    const engine::Vec3 a = placement->At({static_cast<float>(box.x0), static_cast<float>(box.y0)});
    const engine::Vec3 b = placement->At({static_cast<float>(box.x1), static_cast<float>(box.y1)});
    EXPECT_NEAR(spots[0].size.x, std::abs(b.x - a.x), 1e-3f);
    EXPECT_NEAR(spots[0].size.y, std::abs(b.z - a.z), 1e-3f);
    EXPECT_NEAR(spots[0].centre.x, (a.x + b.x) / 2, 1e-3f);
    EXPECT_NEAR(spots[0].centre.z, (a.z + b.z) / 2, 1e-3f);
    EXPECT_EQ(cleaner().Spots().Spots(),
              DirtSpots::FullScan({cleaner().Table().data(), mask.width(), mask.height()}));
}

}  // namespace

/*
 * Checks the art set that BuildContentArt makes from a seed: what the seed changes, what the set
 * must contain, which pattern a carpet entry gets and when pixels are painted. AllTextures
 * flattens a set into one fixed order, so two sets can be compared index by index. The flag beside
 * each texture says whether another seed must change it. Painting is lazy, so the last test has to
 * ask HoldsPixels before anything reads the pixels.
 */
#include "content/art.h"

#include <gtest/gtest.h>

#include <functional>

#include "content/game_data.h"
#include "tests/content/pixels.h"

using content::BuildContentArt;
using content::ContentArt;
using engine::TexturePtr;
using testing_support::SamePixels;

namespace {

// Every texture of the set, in a fixed order, paired with whether the seed shapes it.
std::vector<std::pair<TexturePtr, bool>> AllTextures(const ContentArt& art) {
    std::vector<std::pair<TexturePtr, bool>> all;
    // Square patterns come first, so indexes 0 and 1 are two patterns of one kind; the lazy
    // painting test relies on this when it paints one and looks at the other.
    for (const auto& t : art.squarePatterns) all.push_back({t, true});
    for (const auto& t : art.roundedPatterns) all.push_back({t, true});
    for (const auto& layer : art.dirt)
        for (const auto& t : layer) all.push_back({t, true});
    for (const auto& r : art.rooms) all.push_back({r.floor, true});
    for (const auto& t : art.brushes) all.push_back({t, false});
    for (const auto& t : art.masks.blank) all.push_back({t, false});
    for (const auto& t : art.masks.blue) all.push_back({t, false});
    all.push_back({art.masks.roundedTemplate, false});
    return all;
}

}  // namespace

TEST(ContentArt, SameSeedGivesSameBytesAndAnotherSeedChangesEveryRandomisedTexture) {
    auto a = AllTextures(BuildContentArt(42)), b = AllTextures(BuildContentArt(42)),
         c = AllTextures(BuildContentArt(43));
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(a.size(), c.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i].first->name);
        EXPECT_TRUE(SamePixels(*a[i].first, *b[i].first));
        // Works in both directions: a seeded texture must differ between seeds 42 and 43, while an
        // unseeded one, such as a brush, must stay identical.
        EXPECT_EQ(SamePixels(*a[i].first, *c[i].first), !a[i].second);
    }
}

TEST(ContentArt, HoldsEveryKindTheLevelNeeds) {
    ContentArt art = BuildContentArt(1);
    EXPECT_GE(art.squarePatterns.size(), 8u);
    EXPECT_GE(art.roundedPatterns.size(), 8u);
    for (const auto& layer : art.dirt) EXPECT_GE(layer.size(), 4u);
    EXPECT_GE(art.rooms.size(), 3u);
    EXPECT_GE(art.backgroundColors.size(), 3u);
    for (const auto& [t, seeded] : AllTextures(art)) {
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->name.empty());
    }
}

TEST(ContentArt, EveryCarpetOfTheShippedCycleHasItsPatternAndOthersAreRefused) {
    content::GameData data = content::GameData::LoadDefault();
    ContentArt art = BuildContentArt(1, content::ArtOptionsFor(data));
    for (const content::CarpetEntry& e : data.carpets.cycle) EXPECT_NO_THROW(content::PatternFor(art, e));
    EXPECT_EQ(content::PatternFor(art, {true, 2}), art.roundedPatterns[2]);
    // Pattern indexes count from zero, so the size of the list is the first index past its end.
    EXPECT_THROW(content::PatternFor(art, {false, static_cast<int>(art.squarePatterns.size())}),
                 std::out_of_range);
    EXPECT_FLOAT_EQ(content::ArtOptionsFor(data).squareAspect,
                    data.carpets.square.size.x / data.carpets.square.size.y);
}

// A carpet paints only what it shows: building the set paints no pattern, dirt, floor or mask,
// and whichever texture is painted first, each gets the pixels it gets in any other order.
TEST(ContentArt, PaintsEachTextureWhenFirstUsedTheSameInAnyOrder) {
    ContentArt inOrder = BuildContentArt(42), reversed = BuildContentArt(42);
    auto forward = AllTextures(inOrder), backward = AllTextures(reversed);
    for (const auto& [t, seeded] : forward) {
        SCOPED_TRACE(t->name);
        EXPECT_EQ(t->HoldsPixels(), t->name.starts_with("brush_"))
            << "only the small brushes are made at once";
    }
    // One set is painted from last to first here; the other is painted from first to last,
    // beginning with its front texture and continuing in the comparison loop below.
    for (auto it = backward.rbegin(); it != backward.rend(); ++it) (void)it->first->Pixels();
    (void)forward.front().first->Pixels();
    EXPECT_FALSE(forward[1].first->HoldsPixels()) << "painting one pattern paints no other";
    for (std::size_t i = 0; i < forward.size(); ++i) {
        SCOPED_TRACE(forward[i].first->name);
        EXPECT_TRUE(SamePixels(*forward[i].first, *backward[i].first));
    }
}

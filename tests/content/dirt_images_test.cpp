/*
 * Checks that the generated dirt images are fully opaque and can be told apart, both among the
 * variants of one layer and between layers.
 */
#include "content/dirt_images.h"

#include <gtest/gtest.h>

#include "tests/content/pixels.h"

using content::DirtLayer;

TEST(DirtImages, EachLayerHasOpaqueVariantsThatDiffer) {
    for (DirtLayer layer : {DirtLayer::Dust, DirtLayer::Stains, DirtLayer::Fibres}) {
        auto images = content::MakeDirtImages(layer, 9, 128);
        // LayersLookDifferent indexes its lists up to kDirtVariants without looking at their
        // sizes, so it depends on this exact count.
        ASSERT_EQ(images.size(), static_cast<std::size_t>(content::kDirtVariants));
        for (std::size_t i = 0; i < images.size(); ++i) {
            SCOPED_TRACE(images[i]->name);
            for (engine::Color32 c : images[i]->Pixels()) ASSERT_EQ(c.a, 255);  // hides the carpet
            for (std::size_t j = i + 1; j < images.size(); ++j)
                EXPECT_GT(testing_support::MeanDifference(*images[i], *images[j]), 4.0) << images[j]->name;
        }
    }
}

TEST(DirtImages, LayersLookDifferent) {
    auto dust = content::MakeDirtImages(DirtLayer::Dust, 9, 128);
    auto stains = content::MakeDirtImages(DirtLayer::Stains, 9, 128);
    auto fibres = content::MakeDirtImages(DirtLayer::Fibres, 9, 128);
    // Variant i is compared with variant i of the other layers; the three checks cover each pair
    // of layers.
    for (int i = 0; i < content::kDirtVariants; ++i) {
        EXPECT_GT(testing_support::MeanDifference(*dust[i], *stains[i]), 4.0);
        EXPECT_GT(testing_support::MeanDifference(*stains[i], *fibres[i]), 4.0);
        EXPECT_GT(testing_support::MeanDifference(*dust[i], *fibres[i]), 4.0);
    }
}

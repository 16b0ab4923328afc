#include <gtest/gtest.h>

#include "tests/engine/platform/render_fixture.h"

using engine::Color32;
using testing_support::Near;
using testing_support::Solid;

namespace {

constexpr Color32 kBase{40, 160, 80, 255};
constexpr Color32 kDirt{120, 90, 30, 255};

// One mask texel per kind, left to right: dirty, cleaned fully, cleaned half way, outside.
constexpr Color32 kMaskTexels[] = {
    {0, 0, 0, 255}, {255, 255, 255, 255}, {255, 255, 255, 128}, {0, 0, 255, 255}};

class MaskedLayerTest : public testing_support::RenderTest {
protected:
    engine::TexturePtr mask = Solid({0, 0, 0, 255}, 4, 1);

    void SetUp() override {
        for (int x = 0; x < 4; ++x) mask->Row(0)[x] = kMaskTexels[x];
        AddQuad(Unlit(Solid(kBase)));
        auto layer = std::make_shared<engine::Material>(engine::Material::kMaskedShader);
        layer->SetMainTexture(Solid(kDirt));
        layer->SetTexture(engine::Material::kMaskTex, mask);
        // Just above the base, on the camera's side.
        AddQuad(layer, {0, 0, -0.01f});
    }

    // The screen colour at the middle of mask texel `i`.
    Color32 AtTexel(const engine::Screenshot& image, int i) const {
        return PixelAt(image, {-1 + 2 * (i + 0.5f) / 4, 0, 0});
    }
};

TEST_F(MaskedLayerTest, DirtWhereBlackBaseWhereCleanedOrOutside) {
    engine::Screenshot image = Frame();
    EXPECT_TRUE(Near(AtTexel(image, 0), kDirt));
    EXPECT_TRUE(Near(AtTexel(image, 1), kBase));
    EXPECT_TRUE(Near(AtTexel(image, 3), kBase));
}

TEST_F(MaskedLayerTest, PartlyCleanedTexelBlendsDirtOverBase) {
    float dirt = 1 - 128 / 255.f;
    auto mix = [&](int base, int d) { return static_cast<std::uint8_t>(base + (d - base) * dirt + 0.5f); };
    Color32 want{mix(kBase.r, kDirt.r), mix(kBase.g, kDirt.g), mix(kBase.b, kDirt.b), 255};
    EXPECT_TRUE(Near(AtTexel(Frame(), 2), want));
}

TEST_F(MaskedLayerTest, BrushEdgesFadeBetweenTexelsInsteadOfStepping) {
    engine::Screenshot image = Frame();
    // Half way between the dirty and the cleaned texel the dirt is half there.
    Color32 between = PixelAt(image, {-0.5f, 0, 0});
    Color32 want{static_cast<std::uint8_t>((kDirt.r + kBase.r) / 2),
                 static_cast<std::uint8_t>((kDirt.g + kBase.g) / 2),
                 static_cast<std::uint8_t>((kDirt.b + kBase.b) / 2), 255};
    EXPECT_TRUE(Near(between, want, 8));
}

TEST_F(MaskedLayerTest, PartlyCleanedTexelsAwayFromDirtLookClean) {
    for (int x = 0; x < 4; ++x) mask->Row(0)[x] = {255, 255, 255, 255};  // the fixture's layer, gone
    mask->MarkAllDirty();
    mask->Apply();
    // Dirt only at the left end; the rest half wiped, as the trail of a soft brush leaves it.
    auto trail = Solid({255, 255, 255, 128}, 16, 1);
    trail->Row(0)[0] = {0, 0, 0, 255};
    auto layer = std::make_shared<engine::Material>(engine::Material::kMaskedShader);
    layer->SetMainTexture(Solid(kDirt));
    layer->SetTexture(engine::Material::kMaskTex, trail);
    AddQuad(layer, {0, 0, -0.02f});
    engine::Screenshot image = Frame();
    auto at = [&](int texel) { return PixelAt(image, {-1 + 2 * (texel + 0.5f) / 16, 0, 0}); };
    EXPECT_FALSE(Near(at(2), kBase));  // at the edge the brush's fade shows
    EXPECT_TRUE(Near(at(10), kBase));
}

TEST_F(MaskedLayerTest, CleaningTheMaskShowsInTheNextFrame) {
    Frame();
    mask->SetPixel(0, 0, engine::Color::White());
    mask->Apply();
    EXPECT_TRUE(Near(AtTexel(Frame(), 0), kBase));
}

}  // namespace

#include <gtest/gtest.h>

#include "tests/engine/platform/render_fixture.h"

using engine::Color32;
using testing_support::Near;
using testing_support::Solid;

namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};

class TextureUploadTest : public testing_support::RenderTest {
protected:
    engine::TexturePtr texture = Solid(kRed, 8, 8);

    void SetUp() override {
        texture->filterMode = engine::FilterMode::Point;
        // A new texture is all dirty until applied once, as content does after filling it.
        texture->Apply();
        AddQuad(Unlit(texture));
    }
    // Screen colour at the middle of texel (x, y) of the 8 x 8 texture.
    Color32 AtTexel(const engine::Screenshot& image, int x, int y) const {
        return PixelAt(image, {-1 + (x + 0.5f) / 4, -1 + (y + 0.5f) / 4, 0});
    }
};

TEST_F(TextureUploadTest, FirstUseSendsTheWholeTexture) {
    Frame();
    EXPECT_EQ(renderer.textureStats().wholeUploads, 1u);
    EXPECT_EQ(renderer.textureStats().texelsUploaded, 64u);
    EXPECT_NE(texture->gpuId, 0u);
}

TEST_F(TextureUploadTest, AppliedChangeIsSentAsItsRectangleOnly) {
    Frame();
    // Written behind the texture's back: outside any dirty rectangle, so it must not be sent.
    texture->Pixels()[6 * 8 + 6] = {0, 0, 255, 255};
    for (int y = 4; y < 6; ++y)
        for (int x = 2; x < 4; ++x) texture->SetPixel(x, y, engine::Color::From32(kGreen));
    texture->Apply();
    engine::Screenshot image = Frame();

    EXPECT_EQ(texture->UploadCount(), 2u);
    EXPECT_EQ(texture->UploadedBytes(), 8u * 8u * 4u + 2u * 2u * 4u);
    const engine::TextureUploadStats& stats = renderer.textureStats();
    EXPECT_EQ(stats.wholeUploads, 1u);
    EXPECT_EQ(stats.partialUploads, 1u);
    EXPECT_EQ(stats.lastPartial, (engine::PixelRect{2, 4, 4, 6}));
    EXPECT_EQ(stats.texelsUploaded, 64u + 4u);

    EXPECT_TRUE(Near(AtTexel(image, 2, 4), kGreen));
    EXPECT_TRUE(Near(AtTexel(image, 3, 5), kGreen));
    EXPECT_TRUE(Near(AtTexel(image, 6, 6), kRed));
    EXPECT_TRUE(Near(AtTexel(image, 1, 4), kRed));
}

TEST_F(TextureUploadTest, NothingAppliedNothingSent) {
    Frame();
    Frame();
    EXPECT_EQ(renderer.textureStats().partialUploads, 0u);
}

TEST_F(TextureUploadTest, ReplacedTextureIsSentWhole) {
    Frame();
    auto material = scene.roots().back()->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    material->SetMainTexture(Solid(kGreen, 8, 8));
    // The old one dies; its GL copy must not be taken for the new one's.
    texture.reset();
    engine::Screenshot image = Frame();
    EXPECT_EQ(renderer.textureStats().wholeUploads, 2u);
    EXPECT_TRUE(Near(AtTexel(image, 4, 4), kGreen));
}

}  // namespace

/*
 * Draws small scenes offscreen and compares pixels of the captured frame with the expected
 * colours. Each test sets up its objects first, then Frame runs one pass of the engine loop and
 * captures the result; PixelAt finds the pixel of a world point through the fixture's camera. That
 * camera stands at z = -10 looking along +z, so a smaller z is nearer.
 */
#include <gtest/gtest.h>

#include "engine/graphics/particle_emitter.h"
#include "tests/engine/platform/render_fixture.h"

using engine::Color32;
using testing_support::Near;
using testing_support::RegionNear;
using testing_support::Solid;

namespace {

class SceneRenderTest : public testing_support::RenderTest {};

TEST_F(SceneRenderTest, TexturedQuadInTheMiddleBackgroundAtTheEdges) {
    const Color32 kQuad{200, 40, 60, 255};
    AddQuad(Unlit(Solid(kQuad)));
    engine::Screenshot image = Frame();
    ASSERT_EQ(image.width, 750);
    ASSERT_EQ(image.height, 1334);
    EXPECT_TRUE(RegionNear(image, 375, 667, kQuad));
    // RegionNear reads 3 pixels to each side, so points 5 pixels from the border still stay inside
    // the image.
    for (auto [x, y] : {std::pair{5, 5}, {744, 5}, {5, 1328}, {744, 1328}, {375, 1000}, {100, 667}})
        EXPECT_TRUE(RegionNear(image, x, y, kBackground)) << x << "," << y;
}

TEST_F(SceneRenderTest, TextureRowZeroIsDrawnAtTheBottom) {
    auto texture = Solid({255, 0, 0, 255}, 2, 2);
    texture->Row(1)[0] = texture->Row(1)[1] = {0, 255, 0, 255};
    // The points read below fall at v 0.25 and 0.75, the middles of the two rows; point filtering
    // keeps the other row's colour out if the pixel is slightly off.
    texture->filterMode = engine::FilterMode::Point;
    AddQuad(Unlit(texture));
    engine::Screenshot image = Frame();
    EXPECT_TRUE(Near(PixelAt(image, {0, -0.5f, 0}), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(image, {0, 0.5f, 0}), {0, 255, 0, 255}));
}

TEST_F(SceneRenderTest, MaterialColourTintsTheTexture) {
    auto material = Unlit(Solid({255, 255, 255, 255}));
    material->SetMainColor({0.5f, 1, 0, 1});
    AddQuad(material);
    EXPECT_TRUE(Near(PixelAt(Frame(), {}), {128, 255, 0, 255}));
}

TEST_F(SceneRenderTest, NearerOpaqueQuadHidesFartherOneWhateverTheOrder) {
    // The nearer quad is added first, so drawing in order of creation without a depth test would
    // leave red on top.
    AddQuad(Unlit(Solid({0, 0, 255, 255})), {0, 0, -1});
    AddQuad(Unlit(Solid({255, 0, 0, 255})), {0, 0, 0});
    EXPECT_TRUE(Near(PixelAt(Frame(), {}), {0, 0, 255, 255}));
}

TEST_F(SceneRenderTest, ClearTexelsOfAnOpaquePictureDoNotHideWhatIsBehind) {
    auto holed = Solid({255, 0, 0, 255});
    // All 16 texels of the 4 by 4 picture become clear. If they still wrote depth, the green quad
    // behind would be lost.
    holed->SetPixels(std::vector<Color32>(16, {0, 0, 0, 0}));
    AddQuad(Unlit(holed), {0, 0, -1});
    AddQuad(Unlit(Solid({0, 255, 0, 255})));
    EXPECT_TRUE(Near(PixelAt(Frame(), {}), {0, 255, 0, 255}));
}

TEST_F(SceneRenderTest, TranslucentLayersBlendFarToNearWhateverTheOrder) {
    auto translucent = [](engine::Color c) {
        auto m = Unlit(Solid({255, 255, 255, 255}));
        m->SetMainColor(c);
        return m;
    };
    AddQuad(translucent({0, 0, 1, 0.5f}), {0, 0, -1});
    AddQuad(translucent({1, 0, 0, 0.5f}), {0, 0, 0});
    // Red over the background, then blue over that.
    Color32 want{static_cast<std::uint8_t>(0.25f * 255 + 0.25f * kBackground.r + 0.5f),
                 static_cast<std::uint8_t>(0.25f * kBackground.g + 0.5f),
                 static_cast<std::uint8_t>(0.5f * 255 + 0.25f * kBackground.b + 0.5f), 255};
    // Red leaves half the background and blue halves that again, which gives about (76, 19, 158).
    // Blended the other way round, red would be near 140 and blue near 94.
    EXPECT_TRUE(Near(PixelAt(Frame(), {}), want));
}

TEST_F(SceneRenderTest, InactiveObjectsAreNotDrawn) {
    AddQuad(Unlit(Solid({255, 0, 0, 255}))).SetActive(false);
    EXPECT_TRUE(Near(PixelAt(Frame(), {}), kBackground));
}

TEST_F(SceneRenderTest, NoMainCameraClearsToBlack) {
    // The camera component stays; only its tag goes, so black instead of kBackground shows that
    // the camera is looked up by tag.
    camera.gameObject().SetTag("Untagged");
    AddQuad(Unlit(Solid({255, 0, 0, 255})));
    EXPECT_TRUE(Near(Frame().At(375, 667), {0, 0, 0, 255}));
}

TEST_F(SceneRenderTest, MeshIsSentAgainOnlyWhenItsRevisionChanges) {
    auto& quad = AddQuad(Unlit(Solid({255, 0, 0, 255})));
    Frame();
    Frame();
    EXPECT_EQ(renderer.meshUploads(), 1u);
    engine::Mesh& mesh = *quad.GetComponent<engine::MeshFilter>()->sharedMesh();
    for (engine::Vec3& v : mesh.vertices) v.x += 3;
    // The vertices are edited in place in the same mesh object, so the revision has to be raised
    // for the renderer to send them again. The quad now spans x 2 to 4, which uncovers the origin.
    ++mesh.revision;
    engine::Screenshot image = Frame();
    EXPECT_EQ(renderer.meshUploads(), 2u);
    EXPECT_TRUE(Near(PixelAt(image, {}), kBackground));
    EXPECT_TRUE(Near(PixelAt(image, {3, 0, 0}), {255, 0, 0, 255}));
}

TEST_F(SceneRenderTest, ParticlesAreDrawnAsBillboardsInTheirColour) {
    auto& obj = scene.CreateObject("sparks");
    engine::ParticleSettings settings;
    settings.startSize = 2;
    settings.startColor = {1, 1, 0, 1};
    // Without speed the particle stays at the origin, where its size of 2 leaves x = 2 uncovered.
    settings.startSpeed = 0;
    obj.AddComponent<engine::ParticleEmitter>(settings).Emit(1);
    engine::Screenshot image = Frame();
    EXPECT_TRUE(RegionNear(image, 375, 667, {255, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(image, {2, 0, 0}), kBackground));
}

}  // namespace
